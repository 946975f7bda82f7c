package com.vesmora.puzzle;

/**
 * Where the Android host sends its answers to the game: call
 * {@code HostReceiver.onHostCallback("getAdDisplayedResult", "admob_getCoin_true")} from any
 * thread. The game queues the call and handles it on its own thread at the start of its next
 * frame. The method is registered by the game's native library once it runs; a call that comes
 * before that throws UnsatisfiedLinkError, which {@link #send} swallows.
 */
public final class HostReceiver {
    private HostReceiver() {}

    /** Queues one callback: the method name and its one text argument. */
    public static native void onHostCallback(String method, String arg);

    /** As onHostCallback, but false instead of an error while the game is not running yet. */
    public static boolean send(String method, String arg) {
        try {
            onHostCallback(method, arg);
            return true;
        } catch (UnsatisfiedLinkError notYet) {
            return false;
        }
    }
}
