package android.app;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.os.Bundle;
import com.vesmora.standin.Android;

/** Stand-in: the lifecycle the driver calls, and what the app asks of an activity. */
public class Activity extends android.content.Context {
    private Intent intent = new Intent();

    public Intent getIntent() {
        return intent;
    }

    public void setIntent(Intent i) {
        intent = i;
    }

    protected void onCreate(Bundle savedInstanceState) {}
    protected void onStart() {}
    protected void onResume() {}
    protected void onPause() {}
    protected void onStop() {}
    protected void onDestroy() {}

    /** What the system does with the back key an activity does not take: leaves it. */
    public void onBackPressed() {
        Android.ask("Activity.onBackPressed()");
    }

    public void runOnUiThread(Runnable action) {
        Android.ui.execute(action);
    }

    /** Opens "market:" addresses while a store app is installed, "https:" ones always. */
    public void startActivity(Intent i) {
        String address = String.valueOf(i.data);
        boolean handled = address.startsWith("https:") || (address.startsWith("market:") && Android.storeInstalled);
        Android.ask("startActivity(" + i.action + " " + address + (handled ? ")" : ") not found"));
        if (!handled) throw new ActivityNotFoundException(address);
    }
}
