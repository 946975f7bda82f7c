package android.content.pm;

/** Stand-in, with Android's value of FLAG_SYSTEM. */
public class ApplicationInfo {
    public static final int FLAG_SYSTEM = 1;
    public int flags;
}
