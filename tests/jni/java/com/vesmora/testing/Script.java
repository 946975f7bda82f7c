package com.vesmora.testing;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import com.vesmora.puzzle.HostReceiver;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * What the test doubles answer, the calls they record, and a way to make any of them throw.
 * Tests drive it from C++ through set(key, value), take() and fire(...).
 */
public final class Script {
    private static final List<String> calls = new ArrayList<>();
    public static volatile String throwIn = "";  // method name whose calls throw
    public static volatile String userId = "";
    public static volatile String speed = "0_0";
    public static volatile boolean answerAds = false;
    public static volatile boolean nullBridge = false;
    public static volatile boolean record = true;  // off for benchmarks
    public static final Set<String> adsShown = new HashSet<>();
    public static final PackageManager packageManager = new PackageManager();

    /** Records a call ("name(Type value, ...)") and throws when its method is scripted to. */
    public static void call(String signature) {
        if (record) {
            synchronized (calls) {
                calls.add(signature);
            }
        }
        String name = signature.substring(0, signature.indexOf('('));
        if (name.equals(throwIn)) {
            throw new IllegalStateException("scripted failure in " + name);
        }
    }

    /** The calls since the last take, oldest first. */
    public static String[] take() {
        synchronized (calls) {
            String[] out = calls.toArray(new String[0]);
            calls.clear();
            return out;
        }
    }

    /** Keys: throwIn, userId, speed, answerAds, nullBridge, adsShown (a,b,...),
     *  packages (name:flags;...), activity (the player's, "" for null), reset. */
    public static void set(String key, String value) {
        switch (key) {
            case "throwIn": throwIn = value; break;
            case "userId": userId = value; break;
            case "speed": speed = value; break;
            case "answerAds": answerAds = Boolean.parseBoolean(value); break;
            case "nullBridge": nullBridge = Boolean.parseBoolean(value); break;
            case "record": record = Boolean.parseBoolean(value); break;
            case "activity": Player.currentActivity = value.isEmpty() ? null : new android.app.Activity(value); break;
            case "adsShown":
                synchronized (adsShown) {
                    adsShown.clear();
                    if (!value.isEmpty()) adsShown.addAll(Arrays.asList(value.split(",")));
                }
                break;
            case "packages":
                packageManager.packages.clear();
                for (String entry : value.split(";")) {
                    if (entry.isEmpty()) continue;
                    String[] parts = entry.split(":");
                    PackageInfo p = new PackageInfo();
                    p.packageName = parts[0];
                    p.applicationInfo = new ApplicationInfo();
                    p.applicationInfo.flags = Integer.parseInt(parts[1]);
                    packageManager.packages.add(p);
                }
                break;
            case "reset":
                throwIn = "";
                userId = "";
                speed = "0_0";
                answerAds = false;
                nullBridge = false;
                record = true;
                adsShown.clear();
                packageManager.packages.clear();
                Player.currentActivity = new android.app.Activity("main");
                take();
                break;
            default:
                throw new IllegalArgumentException("unknown script key " + key);
        }
    }

    /** A class of the app in `jar`, loaded by a class loader of its own (one per call). */
    public static Class<?> isolated(String jar, String name) throws Exception {
        java.net.URL url = new java.io.File(jar).toURI().toURL();
        return Class.forName(name, false, new java.net.URLClassLoader(new java.net.URL[] {url}, Script.class.getClassLoader()));
    }

    /** The names of the VM's live threads (a native thread still attached is one of them). */
    public static String[] liveThreads() {
        List<String> names = new ArrayList<>();
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.isAlive()) names.add(t.getName());
        }
        return names.toArray(new String[0]);
    }

    /** Sends one callback from a new thread and waits for it to have been sent. */
    public static void answerFromAnotherThread(String method, String arg) {
        Thread t = new Thread(() -> HostReceiver.onHostCallback(method, arg), "host-answer");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * `threads` Java threads, started together, each send `each` callbacks
     * (method, "t<thread>_<n>") in order; returns when all are done.
     */
    public static void fire(int threads, int each, String method) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        java.util.concurrent.CountDownLatch go = new java.util.concurrent.CountDownLatch(1);
        for (int t = 0; t < threads; ++t) {
            final int id = t;
            Thread th = new Thread(() -> {
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int n = 0; n < each; ++n) HostReceiver.onHostCallback(method, "t" + id + "_" + n);
            }, "host-" + t);
            th.start();
            started.add(th);
        }
        go.countDown();
        for (Thread th : started) th.join();
    }
}
