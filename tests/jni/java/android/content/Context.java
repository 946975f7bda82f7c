package android.content;

import android.content.pm.PackageManager;
import com.vesmora.testing.Script;

/** Test double: only what the game reaches. */
public abstract class Context {
    public PackageManager getPackageManager() {
        Script.call("getPackageManager()");
        return Script.packageManager;
    }
}
