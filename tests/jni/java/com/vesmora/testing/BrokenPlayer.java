package com.vesmora.testing;

import android.app.Activity;

/** A player class whose loading throws (ExceptionInInitializerError on first use). */
public final class BrokenPlayer {
    public static Activity currentActivity = make();

    private static Activity make() {
        throw new IllegalStateException("player not ready");
    }
}
