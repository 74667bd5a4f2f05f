// expect: Reference is read-only
// The key constants are the engine's own read-only values.
void f() { KeyA = KeyB; }
