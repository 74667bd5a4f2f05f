int f() { return 8; }
