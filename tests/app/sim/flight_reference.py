#!/usr/bin/env python3
"""An independent replay of a flight script, checked against the trace program's rows.

Usage: flight_reference.py <trace program> <script>

The replay follows the drone's flight model as documented: a per-frame model whose velocities are
displacements, with critically damped smoothing of the command. Every column must agree within
1e-9 * max(1, |reference|); the ground, motor and sink states exactly.
"""
import math
import subprocess
import sys

AIRBORNE, NEAR_GROUND, LANDED, TAKING_OFF = 0, 1, 2, 3
STOPPED, RUNNING, READY, STOPPING = 0, 1, 2, 3


def cubic_factor(smooth_time, dt):
    omega = 2.0 / smooth_time
    x = omega * dt
    return omega, 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x)


def smooth_scalar(current, target, velocity, smooth_time, dt):
    """Critically damped approach of one number, no speed limit; returns (value, velocity)."""
    omega, k = cubic_factor(smooth_time, dt)
    change = current - target
    temp = (velocity + omega * change) * dt
    velocity = (velocity - omega * temp) * k
    out = (current - change) + (change + temp) * k
    if (target - current > 0.0) == (out > target):
        return target, 0.0
    return out, velocity


def smooth_vector(current, target, velocity, smooth_time, max_speed, dt):
    """The same per component, with the whole change shortened to max_speed * smooth_time and the
    overshoot judged by the dot product of (target - current) and (result - target)."""
    omega, k = cubic_factor(smooth_time, dt)
    change = [c - t for c, t in zip(current, target)]
    limit = max(max_speed, 0.0) * smooth_time
    length_sq = sum(c * c for c in change)
    if length_sq > limit * limit:
        factor = limit / math.sqrt(length_sq)
        change = [c * factor for c in change]
    temp = [(v + c * omega) * dt for v, c in zip(velocity, change)]
    velocity = [(v - t * omega) * k for v, t in zip(velocity, temp)]
    out = [(cur - c) + (c + t) * k for cur, c, t in zip(current, change, temp)]
    dot = sum((t - c) * (o - t) for t, c, o in zip(target, current, out))
    if dot > 0.0:
        return list(target), [0.0] * len(target)
    return out, velocity


class Parameter:
    def __init__(self, low, high, value):
        self.low, self.high, self.value = low, high, value

    def set(self, x):
        self.value = self.high if x > self.high else max(self.low, x)


class Drone:
    def __init__(self):
        self.params = {
            "horizontal": Parameter(20.0, 100.0, 45.0),
            "vertical": Parameter(100.0, 220.0, 200.0),
            "rotation": Parameter(0.2, 1.8, 1.0),
            "size": Parameter(0.6, 2.0, 1.0),
            "weight": Parameter(0.6, 2.0, 1.0),
        }
        self.gravity = -9.8 * self.params["weight"].value
        self.lift = 0.0
        self.hold_gain = 0.01
        self.wind = [0.0] * 4
        self.smooth_max_speed = 2.0
        self.persistence = [1.0, 1.0, 0.8, 0.8]
        self.landed_factor = [0.0, 0.0, 0.4, 0.0]
        self.reset()

    def reset(self):
        self.x, self.y, self.alt, self.heading = 0.0, 0.0, 200.0, 0.0
        self.target = 200.0
        self.cmd = [0.0] * 4
        self.smoothed = [0.0] * 3
        self.smoothed_yaw = 0.0
        self.smooth_vel = [0.0] * 3
        self.yaw_vel = 0.0
        self.force = [0.0] * 4
        self.carried = [0.0] * 4
        self.vel = [0.0] * 4
        self.sink_state = 0
        self.sink_timer = 0.0
        self.sink_start = [0.0] * 4
        self.prev = [0.0] * 4
        self.delta = [0.0] * 4
        self.ground = AIRBORNE
        self.motor = READY

    def step(self, dt, command, scene_wind):
        p = {name: q.value for name, q in self.params.items()}
        cx, cy, cz, cw = command
        n = math.sqrt(cx * cx + cy * cy)
        if n > 1.0:
            cx, cy = cx / n, cy / n
        if abs(cz) < 0.5:
            cz = 0.0
        self.cmd = [cx, cy, cz, cw]
        scale = (p["horizontal"], p["horizontal"], p["vertical"], p["rotation"])

        self.smoothed, self.smooth_vel = smooth_vector(
            self.smoothed, [cx, cy, cz], self.smooth_vel, 0.1, self.smooth_max_speed, dt)
        self.smoothed[2] = 0.0
        self.smoothed_yaw, self.yaw_vel = smooth_scalar(self.smoothed_yaw, cw, self.yaw_vel, 0.02, dt)

        f = [scale[0] * self.smoothed[0] * dt, scale[1] * self.smoothed[1] * dt,
             scale[2] * self.smoothed[2] * dt, self.smoothed_yaw * scale[3] * dt]
        for i in range(3):
            f[i] *= 1.0 / p["weight"]
        for i, c in enumerate((cx, cy, cz)):
            f[i] = min(max(f[i], -c * c), c * c)
        f[3] = min(max(f[3], -p["rotation"]), p["rotation"])
        h = self.heading
        f[0], f[1] = math.cos(h) * f[0] - math.sin(h) * f[1], math.sin(h) * f[0] + math.cos(h) * f[1]
        self.force = f

        v = [c + q for c, q in zip(self.carried, f)]
        k = math.pi * p["size"] * p["size"]
        planar = math.sqrt(v[0] * v[0] + v[1] * v[1])
        nv = [vi - 0.003 * k * vi for vi in v]
        nv[0] -= 0.0005 * k * planar * v[0]
        nv[1] -= 0.0005 * k * planar * v[1]
        v = nv

        if self.ground == LANDED:
            lift = self.lift
            if self.motor == STOPPING:
                lift -= 20.0 * dt
            else:
                lift = min(400.0, max(0.0, lift + cz * p["vertical"] * dt * 0.1))
                if lift > 0.5:
                    self.motor = RUNNING
            if lift <= 0.0:
                self.motor = STOPPED
                lift = 0.0
            base = lift
        else:
            self.target = min(max(self.target + cz * p["vertical"] * dt, 5.0), 400.0)
            s = math.sqrt(sum(c * c for c in self.smoothed))
            lift = (1.0 - 0.09 * s) * self.lift * (1.0 - 0.06 * abs(self.smoothed_yaw))
            lift = lift - 0.1 * (lift + self.gravity)
            self.lift = lift
            self.wind = list(scene_wind)
            v = [vi + 0.01 * wi for vi, wi in zip(v, self.wind)]
            base = self.lift - 0.001 * self.wind[2]
            cushion = 5.0 * p["size"] + 5.0
            if self.alt <= cushion:
                base += 0.002 * (cushion - self.alt)
        self.lift = (self.target - self.alt) * self.hold_gain + base
        self.hold_gain += 0.0005
        if self.alt >= self.target:
            self.hold_gain = 0.01

        if self.delta[2] < -3.2:
            if self.sink_state == 0:
                self.sink_state = 1
                self.sink_start = [self.x, self.y, self.alt, self.heading]
            d = math.sqrt((self.x - self.sink_start[0]) ** 2 + (self.y - self.sink_start[1]) ** 2)
            if d < 80.0:
                self.sink_state = 2
                self.sink_timer += dt
                if self.sink_timer > 0.5:
                    self.sink_state = 3
                    self.lift *= 0.93
                    self.target *= 0.93
            elif d > 80.0 and self.sink_state == 3:
                self.sink_state = 0
        else:
            self.sink_timer = 0.0
            self.sink_state = 0

        self.alt = min(self.alt + self.lift + self.gravity, 500.0)
        if self.alt <= 5.0:
            if self.ground in (AIRBORNE, NEAR_GROUND):
                self.motor = STOPPING
            self.ground = LANDED
            self.alt = 5.0
            v = [vi * li for vi, li in zip(v, self.landed_factor)]
        elif self.alt <= 20.0:
            if self.ground == AIRBORNE:
                self.ground = NEAR_GROUND
            elif self.ground == LANDED:
                self.ground = TAKING_OFF
                self.motor = READY
            t = (20.0 - self.alt) / 15.0
            v = [vi * (1.0 + (li - 1.0) * t) for vi, li in zip(v, self.landed_factor)]
        else:
            self.ground = AIRBORNE

        self.x += v[0]
        self.y += v[1]
        self.alt += v[2]
        self.heading += v[3]
        self.vel = v
        self.carried = [vi * pi for vi, pi in zip(v, self.persistence)]
        now = [self.x, self.y, self.alt, self.heading]
        self.delta = [a - b for a, b in zip(now, self.prev)]
        self.prev = now

    def row(self, frame, dt):
        return ([frame, dt] + self.cmd + [self.x, self.y, self.alt, self.heading, self.target, self.lift,
                self.hold_gain] + self.vel + self.force + self.smoothed + [self.smoothed_yaw]
                + [self.ground, self.motor, self.sink_state, self.sink_timer])


COLUMNS = ["frame", "dt", "input.x", "input.y", "input.z", "input.w", "x", "y", "altitude", "heading",
           "target", "lift", "holdGain", "velocity.x", "velocity.y", "velocity.z", "velocity.yaw", "force.x",
           "force.y", "force.z", "force.yaw", "smoothed.x", "smoothed.y", "smoothed.z", "smoothedYaw",
           "ground", "motor", "sink", "sinkTimer"]
EXACT = {"frame", "ground", "motor", "sink"}


def number(token):
    if "/" in token:
        a, b = token.split("/")
        return float(a) / float(b)
    return float(token)


def replay(script):
    drone = Drone()
    rows = []
    for line in open(script, encoding="utf-8"):
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        if fields[0] == "reset":
            drone.reset()
            continue
        if fields[0] == "set":
            drone.params[fields[1]].set(number(fields[2]))
            continue
        values = [number(t) for t in fields[1:9]]
        dt, command, wind = values[0], values[1:5], values[5:8] + [0.0]
        for _ in range(int(fields[0])):
            drone.step(dt, command, wind)
            rows.append(drone.row(len(rows) + 1, dt))
    return rows


def main():
    program, script = sys.argv[1], sys.argv[2]
    out = subprocess.run([program], capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        print(out.stdout[-2000:], out.stderr[-2000:])
        sys.exit("trace program failed with %d" % out.returncode)
    traced = [[float(v) for v in line.split(",")] for line in out.stdout.splitlines()
              if line.count(",") == len(COLUMNS) - 1]
    expected = replay(script)
    if len(traced) != len(expected):
        sys.exit("trace has %d rows, the replay %d" % (len(traced), len(expected)))
    failures = 0
    for a_row, b_row in zip(traced, expected):
        for name, a, b in zip(COLUMNS, a_row, b_row):
            ok = (a == b) if name in EXACT else abs(a - b) <= 1e-9 * max(1.0, abs(b))
            if not ok:
                failures += 1
                if failures <= 20:
                    print("frame %d %s: trace %r, replay %r" % (b_row[0], name, a, b))
    # The script must reach what it is meant to cover.
    grounds = {row[25] for row in expected}
    motors = {row[26] for row in expected}
    sinks = {row[27] for row in expected}
    covered = grounds >= {0, 1, 2, 3} and motors >= {0, 1, 2, 3} and 3 in sinks
    covered = covered and max(row[10] for row in expected) == 400.0
    if not covered:
        print("the script misses a state: ground %s motor %s sink %s" % (grounds, motors, sinks))
        failures += 1
    print("%d frames, %d mismatches" % (len(expected), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
