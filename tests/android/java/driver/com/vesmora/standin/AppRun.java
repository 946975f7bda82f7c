package com.vesmora.standin;

import android.app.Activity;
import android.content.Intent;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs the app as Android would: its classes (the activity, the host, SDL's Java side) through a
 * class loader of their own, as an app's are, and the framework (the stand-ins) from the system's;
 * the activity made and driven through its lifecycle on the UI thread.
 */
public final class AppRun {
    private static ClassLoader app;

    private AppRun() {}

    /** Opens the app's jar once per VM and answers SDL's activity class (for its native method). */
    public static Class<?> prepare(String appJar) throws Exception {
        if (app == null) {
            app = new URLClassLoader(new URL[] {new File(appJar).toURI().toURL()}, AppRun.class.getClassLoader());
        }
        return Class.forName("org.libsdl.app.SDLActivity", true, app);
    }

    /** Starts the launcher activity with the intent extra "args" (as `am start --esa args`). */
    public static Activity launch(String[] args) throws Exception {
        Class<?> cls = Class.forName("com.vesmora.puzzle.VesmoraActivity", true, app);
        final Activity activity = (Activity) cls.getDeclaredConstructor().newInstance();
        activity.setIntent(new Intent().putExtra("args", args));
        lifecycle(activity, "onCreate", "onStart", "onResume");
        return activity;
    }

    /** The activity goes to the background for `seconds` and comes back. */
    public static void background(Activity activity, long seconds) throws Exception {
        lifecycle(activity, "onPause", "onStop");
        Android.sleep(seconds * 1000);
        lifecycle(activity, "onStart", "onResume");
    }

    /** Waits for the game to end (its console was told to quit), then destroys the activity. */
    public static int finish(Activity activity) throws Exception {
        Method wait = activity.getClass().getMethod("waitForMain");
        int status = (Integer) wait.invoke(activity);
        lifecycle(activity, "onPause", "onStop", "onDestroy");
        return status;
    }

    /** Returns once the UI thread has run everything posted to it so far. */
    public static void settle() throws Exception {
        Android.onUi(() -> {});
    }

    /** An installed package (`system`: a system app). */
    public static void install(String packageName, boolean system) {
        PackageInfo p = new PackageInfo();
        p.packageName = packageName;
        p.applicationInfo = new ApplicationInfo();
        p.applicationInfo.flags = system ? ApplicationInfo.FLAG_SYSTEM : 0;
        PackageManager.installed.add(p);
    }

    private static void lifecycle(final Activity activity, final String... steps) throws Exception {
        final Exception[] failure = new Exception[1];
        Android.onUi(() -> {
            try {
                for (String step : steps) {
                    Method m = findMethod(activity.getClass(), step);
                    m.setAccessible(true);
                    if (m.getParameterCount() == 1) m.invoke(activity, (Object) null);
                    else m.invoke(activity);
                }
            } catch (Exception e) {
                failure[0] = e;
            }
        });
        if (failure[0] != null) throw failure[0];
    }

    private static Method findMethod(Class<?> cls, String name) throws NoSuchMethodException {
        for (Class<?> c = cls; c != null; c = c.getSuperclass()) {
            for (Method m : c.getDeclaredMethods()) {
                if (m.getName().equals(name)) return m;
            }
        }
        throw new NoSuchMethodException(name);
    }
}
