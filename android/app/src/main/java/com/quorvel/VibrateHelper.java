package com.quorvel;

import android.app.Activity;
import android.content.Context;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;

/** The host's vibration: the system vibrator, where the device has one. */
public final class VibrateHelper {
    private VibrateHelper() {}

    /** One vibration of `millis` milliseconds at `amplitude` (1 to 255; amplitude needs Android 8). */
    public static void StartShortVibrate(Activity activity, int millis, int amplitude) {
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator() || millis <= 0) return;
        if (Build.VERSION.SDK_INT >= 26) {
            int a = amplitude >= 1 && amplitude <= 255 ? amplitude : VibrationEffect.DEFAULT_AMPLITUDE;
            vibrator.vibrate(VibrationEffect.createOneShot(millis, a));
        } else {
            vibrator.vibrate(millis);
        }
    }
}
