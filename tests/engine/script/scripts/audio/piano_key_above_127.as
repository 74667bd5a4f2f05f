// expect: GS9
// The piano keys end at G9 (127).
int f() { return int(PianoKey::GS9); }
