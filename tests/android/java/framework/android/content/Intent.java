package android.content;

import android.net.Uri;
import java.util.HashMap;
import java.util.Map;

/** Stand-in: an action with an address, flags and string-array extras. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;
    public final String action;
    public final Uri data;
    public int flags;
    private final Map<String, String[]> extras = new HashMap<>();

    public Intent() {
        this(null, null);
    }

    public Intent(String action, Uri data) {
        this.action = action;
        this.data = data;
    }

    public Intent addFlags(int f) {
        flags |= f;
        return this;
    }

    public Intent putExtra(String name, String[] value) {
        extras.put(name, value);
        return this;
    }

    public String[] getStringArrayExtra(String name) {
        return extras.get(name);
    }
}
