// Replaced when the recognition drill lands.
