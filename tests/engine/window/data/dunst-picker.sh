#!/bin/sh
# dunst's context menu, answered as a user picking the second button (action key "1") would.
grep ',1]$' | head -n 1
