package android.content.pm;

/** Test double. */
public class PackageInfo {
    public String packageName;
    public ApplicationInfo applicationInfo;
}
