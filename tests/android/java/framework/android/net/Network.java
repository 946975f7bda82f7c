package android.net;

/** Stand-in. */
public class Network {}
