package com.vesmora.testing;

import android.app.Activity;

/** Test double of the player class: the static field the game reads the activity from. */
public final class Player {
    public static Activity currentActivity = new Activity("main");
}
