package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/**
 * Stand-in for SDL's activity, packed with the app as SDL's own is: on create it loads the
 * activity's libraries in order and calls SDL_main of the last one on a Java thread named
 * "SDLThread", with the activity's arguments. The test's native side implements nativeRunMain
 * as SDL's library does.
 */
public class SDLActivity extends Activity {
    private static volatile SDLActivity current;
    private Thread sdlThread;
    private volatile int status = Integer.MIN_VALUE;

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    protected String[] getArguments() {
        return new String[0];
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        String[] libraries = getLibraries();
        for (String library : libraries) System.loadLibrary(library);
        final String main = System.mapLibraryName(libraries[libraries.length - 1]);
        final String[] arguments = getArguments();
        sdlThread = new Thread(() -> status = nativeRunMain(main, "SDL_main", arguments), "SDLThread");
        sdlThread.start();
    }

    /** Waits for SDL_main to return and answers its status. */
    public int waitForMain() throws InterruptedException {
        sdlThread.join();
        return status;
    }

    /** SDL_AndroidBackButton: the back key the game hands back goes to the system, on the UI thread. */
    public static void manualBackButton() {
        final SDLActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> activity.superOnBackPressed());
    }

    private void superOnBackPressed() {
        super.onBackPressed();
    }

    public static native int nativeRunMain(String library, String function, Object arguments);
}
