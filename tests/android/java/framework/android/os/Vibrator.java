package android.os;

import com.vesmora.standin.Android;

/** Stand-in: records every vibration. */
public class Vibrator {
    public boolean hasVibrator() {
        return Android.hasVibrator;
    }

    public void vibrate(VibrationEffect effect) {
        Android.ask("Vibrator.vibrate(" + effect + ")");
    }

    public void vibrate(long millis) {
        Android.ask("Vibrator.vibrate(" + millis + " ms)");
    }
}
