package android.os;

import com.vesmora.standin.Android;

/** Stand-in: the clock the driver moves on. */
public final class SystemClock {
    public static long elapsedRealtime() {
        return Android.elapsed();
    }
}
