package com.vesmora.puzzle;

import android.os.SystemClock;

/**
 * Tells the game when the app leaves and re-enters the foreground ("App2Background",
 * "App2Foreground") and how many whole seconds it spent away ("GoBackGroundGap"), measured on
 * the clock that keeps running while the phone sleeps.
 */
final class BackgroundGap {
    private long leftAt = -1;

    /** The activity is no longer visible. */
    void left() {
        leftAt = SystemClock.elapsedRealtime();
        HostReceiver.send("App2Background", "");
    }

    /** The activity is visible again; nothing is sent on the first start. */
    void returned() {
        if (leftAt < 0) return;
        long seconds = Math.max(0, SystemClock.elapsedRealtime() - leftAt) / 1000;
        leftAt = -1;
        HostReceiver.send("App2Foreground", "");
        HostReceiver.send("GoBackGroundGap", Long.toString(seconds));
    }
}
