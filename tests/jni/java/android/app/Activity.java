package android.app;

/** Test double of the activity: a name to tell one from another in the recorded calls. */
public class Activity extends android.content.Context {
    public final String name;

    public Activity(String name) {
        this.name = name;
    }

    @Override
    public String toString() {
        return "Activity " + name;
    }
}
