package com.vesmora.standin;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * What the stand-ins of Android's classes share: the record of everything the app asked of
 * Android, the clock SystemClock reads, and the UI thread (a Java thread of its own, "main-ui").
 */
public final class Android {
    private static final List<String> asked = new ArrayList<>();
    private static volatile long elapsedMillis = 1_000_000;
    public static volatile boolean hasVibrator = true;
    public static volatile boolean storeInstalled = true;
    public static volatile int downKbps = 8000;
    public static volatile int upKbps = 2000;
    public static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "main-ui");
        t.setDaemon(true);
        return t;
    });

    private Android() {}

    /** Records one request to Android, e.g. "Vibrator.vibrate(100 ms, amplitude 100)". */
    public static void ask(String what) {
        synchronized (asked) {
            asked.add(what);
        }
    }

    /** The requests since the last call, oldest first. */
    public static String[] take() {
        synchronized (asked) {
            String[] out = asked.toArray(new String[0]);
            asked.clear();
            return out;
        }
    }

    public static long elapsed() {
        return elapsedMillis;
    }

    /** Moves the clock on, as the phone's time passes while the app is away. */
    public static void sleep(long millis) {
        elapsedMillis += millis;
    }

    /** Runs `task` on the UI thread and waits for it. */
    public static void onUi(Runnable task) throws Exception {
        Future<?> done = ui.submit(task);
        done.get();
    }
}
