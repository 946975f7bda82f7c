package android.content;

import android.content.pm.PackageManager;
import android.net.ConnectivityManager;
import android.os.Vibrator;
import java.io.File;

/** Stand-in: the services and folders the app asks a context for. */
public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";
    public static final String CONNECTIVITY_SERVICE = "connectivity";
    private static final PackageManager packageManager = new PackageManager();
    private static final Vibrator vibrator = new Vibrator();
    private static final ConnectivityManager connectivity = new ConnectivityManager();
    public static File noBackupDir = new File(System.getProperty("java.io.tmpdir"));

    public PackageManager getPackageManager() {
        return packageManager;
    }

    public Object getSystemService(String name) {
        switch (name) {
            case VIBRATOR_SERVICE: return vibrator;
            case CONNECTIVITY_SERVICE: return connectivity;
            default: return null;
        }
    }

    public File getNoBackupFilesDir() {
        return noBackupDir;
    }

    public String getPackageName() {
        return "com.vesmora.puzzle";
    }
}
