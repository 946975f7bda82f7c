package com.vesmora.isolated;

/** Another class of the same app, found only through the app's class loader. */
public final class Thing {}
