package com.vesmora.puzzle;

import android.app.Activity;
import android.util.Log;

/** No advertising SDK: no ad is ever shown, and every request says so at once. */
final class NoAdNetwork implements AdNetwork {
    private static final String TAG = "VesmoraAds";

    @Override
    public boolean show(Activity activity, String placement) {
        Log.i(TAG, "no ad network: no ad for " + placement);
        return false;
    }

    @Override
    public void showBanner(Activity activity, String placement) {
        Log.i(TAG, "no ad network: no banner for " + placement);
    }

    @Override
    public void hideBanner(Activity activity, String placement) {}
}
