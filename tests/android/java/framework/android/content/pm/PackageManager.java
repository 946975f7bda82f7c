package android.content.pm;

import com.vesmora.standin.Android;
import java.util.ArrayList;
import java.util.List;

/** Stand-in: the installed packages the driver lists. */
public class PackageManager {
    public static final List<PackageInfo> installed = new ArrayList<>();

    public List<PackageInfo> getInstalledPackages(int flags) {
        Android.ask("PackageManager.getInstalledPackages(" + flags + ")");
        return new ArrayList<>(installed);
    }
}
