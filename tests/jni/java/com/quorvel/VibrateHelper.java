package com.quorvel;

import android.app.Activity;
import com.vesmora.testing.Script;

/** Test double of the host's vibration class. */
public final class VibrateHelper {
    public static void StartShortVibrate(Activity activity, int a, int b) {
        Script.call("StartShortVibrate(" + activity + ", int " + a + ", int " + b + ")");
    }
}
