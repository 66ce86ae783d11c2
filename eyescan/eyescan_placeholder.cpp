// Replaced when this subsystem lands.
