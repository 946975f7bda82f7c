package android.os;

/** Stand-in: the device's Android version. */
public class Build {
    public static class VERSION {
        public static int SDK_INT = 34;
    }
}
