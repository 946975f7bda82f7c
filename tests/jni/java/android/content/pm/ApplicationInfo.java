package android.content.pm;

/** Test double. FLAG_SYSTEM is not Android's 1 here, so a test sees it read, not assumed. */
public class ApplicationInfo {
    public static final int FLAG_SYSTEM = 1 << 3;
    public int flags;
}
