package android.util;

import com.vesmora.standin.Android;

/** Stand-in: every line the app logs is recorded (and shown on standard error). */
public final class Log {
    public static int i(String tag, String text) {
        return line("I", tag, text);
    }

    public static int w(String tag, String text) {
        return line("W", tag, text);
    }

    private static int line(String level, String tag, String text) {
        Android.ask("Log." + level + " " + tag + ": " + text);
        System.err.println(level + "/" + tag + ": " + text);
        return 0;
    }
}
