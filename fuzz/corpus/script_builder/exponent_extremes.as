double big() { return 1e999999; }
double small() { return 1e-999999; }
double nothing() { return 0e999999; }
float tiny() { return 1e-50f; }
double past() { return 1e99999999999; }
