package com.vesmora.isolated;

/** A class of an "app": on no class path, only in the class loader Script makes for its jar. */
public final class Anchor {}
