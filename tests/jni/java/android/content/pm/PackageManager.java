package android.content.pm;

import com.vesmora.testing.Script;
import java.util.ArrayList;
import java.util.List;

/** Test double: the installed packages come from Script.set("packages", ...). */
public class PackageManager {
    public final List<PackageInfo> packages = new ArrayList<>();

    public List<PackageInfo> getInstalledPackages(int flags) {
        Script.call("getInstalledPackages(int " + flags + ")");
        return new ArrayList<>(packages);
    }
}
