package com.quorvel;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.util.Log;
import com.vesmora.puzzle.AdNetwork;
import com.vesmora.puzzle.Billing;
import com.vesmora.puzzle.HostReceiver;
import com.vesmora.puzzle.Publisher;
import com.vesmora.puzzle.UserId;

/**
 * The host's bridge object, as the game's native code calls it (on the game's thread, except
 * where it says otherwise). Ads and billing go to what {@link Publisher} plugs in; analytics go
 * to the log; a review opens the app's page in the store.
 */
public final class OrrinHelper {
    private static final String TAG = "VesmoraHost";
    private static final String ANALYTICS_TAG = "VesmoraAnalytics";
    private static OrrinHelper instance;

    private final AdNetwork ads;
    private final Billing billing;

    private OrrinHelper(AdNetwork ads, Billing billing) {
        this.ads = ads;
        this.billing = billing;
    }

    public static synchronized OrrinHelper getInstance() {
        if (instance == null) instance = new OrrinHelper(Publisher.adNetwork(), Publisher.billing());
        return instance;
    }

    /** True when an ad is shown; its outcome follows as "getAdDisplayedResult". */
    public boolean showInterstitialOrRewardAd(Activity activity, String placement) {
        return ads.show(activity, placement);
    }

    public void showBanner(Activity activity, String placement) {
        ads.showBanner(activity, placement);
    }

    public void hiddenBanner(Activity activity, String placement) {
        ads.hideBanner(activity, placement);
    }

    /** A completed purchase arrives later as "purchaseResult". */
    public void appPurchase(Activity activity, String productId, String productType) {
        billing.purchase(activity, productId, productType);
    }

    /**
     * Opens the app's page in the store app, or in a browser where there is none, and answers
     * "reviewResult" "1" once it is open ("0" when nothing could open it).
     */
    public void reviewInApp(final Activity activity) {
        final String id = activity.getPackageName();
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                boolean opened = open(activity, "market://details?id=" + id)
                        || open(activity, "https://play.google.com/store/apps/details?id=" + id);
                HostReceiver.send("reviewResult", opened ? "1" : "0");
            }
        });
    }

    private static boolean open(Activity activity, String address) {
        try {
            Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(address));
            intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
            activity.startActivity(intent);
            return true;
        } catch (ActivityNotFoundException none) {
            return false;
        }
    }

    /** The app shows no splash screen of its own: the game's first frame replaces the window's. */
    public void removeSplash() {}

    /** A random id made on first use and kept on this device (not backed up). */
    public String getUserId() {
        Activity activity = com.vesmora.puzzle.VesmoraActivity.currentActivity;
        return activity != null ? UserId.of(activity) : "";
    }

    /**
     * The active network's estimated download and upload bandwidth in KB/s, "down_up";
     * "0_0" without a network.
     */
    public String getNetworkSpeed() {
        Activity activity = com.vesmora.puzzle.VesmoraActivity.currentActivity;
        if (activity == null) return "0_0";
        ConnectivityManager cm = (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
        Network network = cm != null ? cm.getActiveNetwork() : null;
        NetworkCapabilities caps = network != null ? cm.getNetworkCapabilities(network) : null;
        if (caps == null) return "0_0";
        return caps.getLinkDownstreamBandwidthKbps() / 8 + "_" + caps.getLinkUpstreamBandwidthKbps() / 8;
    }

    /** One analytics event, written to the log: name, then name=value:type for each parameter. */
    public void orrinCallReport(String eventName, String[] names, String[] values, String[] types) {
        StringBuilder line = new StringBuilder(eventName);
        int n = Math.min(names.length, Math.min(values.length, types.length));
        if (n != names.length || n != values.length || n != types.length) {
            Log.w(ANALYTICS_TAG, eventName + ": parameter lists of different lengths, extra entries dropped");
        }
        for (int i = 0; i < n; ++i) line.append(' ').append(names[i]).append('=').append(values[i]).append(':').append(types[i]);
        Log.i(ANALYTICS_TAG, line.toString());
    }
}
