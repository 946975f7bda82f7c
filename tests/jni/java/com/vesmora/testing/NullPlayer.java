package com.vesmora.testing;

import android.app.Activity;

/** A player class before its activity exists. */
public final class NullPlayer {
    public static Activity currentActivity = null;
}
