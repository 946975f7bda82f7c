package com.vesmora.puzzle;

import android.app.Activity;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's native libraries. It is also the player
 * class whose static field currentActivity the game's native host reads (the setting
 * "playerClass" names it), and the class whose loader the host finds its Java classes with.
 * Keys, the back key among them, go to the game through SDL untouched.
 */
public class VesmoraActivity extends SDLActivity {
    /** The running activity, for the native host; null while there is none. */
    public static Activity currentActivity;

    private final BackgroundGap background = new BackgroundGap();

    @Override
    protected String[] getLibraries() {
        // Loaded in this order; SDL calls SDL_main of the last one.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "vesmora"};
    }

    /**
     * The game's command line: the string array extra "args" of the launching intent, e.g.
     * {@code adb shell am start -n com.vesmora.puzzle/.VesmoraActivity --esa args --debug}.
     */
    @Override
    protected String[] getArguments() {
        String[] args = getIntent() != null ? getIntent().getStringArrayExtra("args") : null;
        return args != null ? args : new String[0];
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onStart() {
        super.onStart();
        background.returned();
    }

    @Override
    protected void onStop() {
        background.left();
        super.onStop();
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }
}
