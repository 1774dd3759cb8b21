// A window of the probe's pictures subsystem, named by others.
