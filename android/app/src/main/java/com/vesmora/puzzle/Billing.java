package com.vesmora.puzzle;

import android.app.Activity;

/**
 * In-app billing as the host uses it. An implementation reports a completed purchase through
 * {@link HostReceiver#send} ("purchaseResult", productId), from any thread, once the store has
 * charged for it; a cancelled or failed purchase sends nothing.
 */
public interface Billing {
    /** Starts buying productId ("remove_ad") of productType ("inapp"). */
    void purchase(Activity activity, String productId, String productType);
}
