// Stopwatch, VariableSpeedStopwatch, Timer and the one-shot clocks.

double Infinity() { return 1e308 * 10.0; }

double NaN() { return Infinity() - Infinity(); }

void test_a_fresh_stopwatch_is_idle()
{
	Stopwatch sw;
	Test::Assert(!sw.isStarted() && !sw.isPaused() && !sw.isRunning());
	Test::AssertEq(sw.us(), 0);
	Test::AssertEq(sw.elapsed().count(), 0.0);
	sw.pause();
	Test::Assert(!sw.isStarted() && !sw.isPaused());
	Test::AssertEq(sw.us(), 0);
	Stopwatch notStarted(false);
	Test::Assert(!notStarted.isStarted());
	Stopwatch started(true);
	Test::Assert(started.isStarted() && started.isRunning() && !started.isPaused());
	Stopwatch viaOption(StartImmediately::Yes);
	Test::Assert(viaOption.isRunning());
}

void test_a_stopwatch_from_a_duration_holds_it_until_started()
{
	Stopwatch sw(Duration(5));
	Test::Assert(sw.isStarted() && sw.isPaused() && !sw.isRunning());
	Test::AssertEq(sw.us(), 5000000);
	Test::Sleep(2);
	Test::AssertEq(sw.sF(), 5.0);
	sw.start();
	Test::Assert(sw.isRunning());
	Test::Assert(sw.us() >= 5000000);
	Stopwatch running(Duration(5), true);
	Test::Assert(running.isRunning() && running.us() >= 5000000);
}

void test_set_keeps_a_paused_stopwatch_paused()
{
	Stopwatch sw(true);
	sw.pause();
	sw.set(Duration(5));
	Test::Assert(sw.isStarted() && sw.isPaused());
	Test::Sleep(2);
	Test::AssertEq(sw.elapsed().count(), 5.0);
	Test::AssertEq(sw.s(), 5);

	Stopwatch fresh;
	fresh.set(_ms(250));
	Test::Assert(fresh.isStarted() && fresh.isPaused());
	Test::AssertEq(fresh.ms(), 250);

	Stopwatch running(true);
	running.set(Duration(5));
	Test::Assert(running.isRunning());
	Test::Assert(running.us() >= 5000000);
}

void test_pause_resume_reset_restart()
{
	Stopwatch sw(true);
	Test::Sleep(5);
	sw.pause();
	const int64 held = sw.us();
	Test::Assert(held >= 5000);
	Test::Sleep(5);
	Test::AssertEq(sw.us(), held);
	sw.resume();
	Test::Assert(sw.isRunning() && sw.us() >= held);
	sw.resume(); // running: nothing
	Test::Assert(sw.isRunning());
	sw.reset();
	Test::Assert(!sw.isStarted() && !sw.isPaused());
	Test::AssertEq(sw.us(), 0);
	sw.resume(); // not started: nothing
	Test::Assert(!sw.isStarted());
	sw.set(Duration(3));
	sw.restart();
	Test::Assert(sw.isRunning());
	Test::Assert(sw.us() < 3000000);
}

void test_readers_in_every_unit()
{
	Stopwatch sw(_h(36));
	Test::AssertEq(sw.d(), 1);
	Test::AssertEq(sw.d64(), 1);
	Test::AssertEq(sw.dF(), 1.5);
	Test::AssertEq(sw.h(), 36);
	Test::AssertEq(sw.h64(), 36);
	Test::AssertEq(sw.hF(), 36.0);
	Test::AssertEq(sw.min(), 2160);
	Test::AssertEq(sw.min64(), 2160);
	Test::AssertEq(sw.minF(), 2160.0);
	Test::AssertEq(sw.s(), 129600);
	Test::AssertEq(sw.s64(), 129600);
	Test::AssertEq(sw.sF(), 129600.0);
	Test::AssertEq(sw.ms(), 129600000);
	Test::AssertEq(sw.ms64(), 129600000);
	Test::AssertEq(sw.msF(), 129600000.0);
	Test::AssertEq(sw.us(), 129600000000);
	Test::AssertEq(sw.us64(), 129600000000);
	Test::AssertEq(sw.usF(), 129600000000.0);
	Test::AssertEq(sw.elapsed().count(), 129600.0);
	// The int32 forms keep the low 32 bits: 1000 h are 3600000000 ms.
	Stopwatch thousandHours(_h(1000));
	Test::AssertEq(thousandHours.ms64(), 3600000000);
	Test::AssertEq(thousandHours.ms(), 3600000000 - 4294967296);
	// Readers truncate.
	Stopwatch under2ms(_us(1999));
	Test::AssertEq(under2ms.ms(), 1);
	Test::AssertEq(under2ms.msF(), 1999 / 1000.0);
}

void test_comparison_with_a_duration()
{
	Stopwatch sw(Duration(2));
	Test::AssertEq(sw.opCmp(Duration(3)), -1);
	Test::AssertEq(sw.opCmp(Duration(1)), 1);
	Test::AssertEq(sw.opCmp(Duration(2)), 0);
	Test::AssertEq(sw.opCmp(Duration(NaN())), 1);
	Test::Assert(sw > Duration(1));
	Test::Assert(sw < Duration(3));
	Test::Assert(sw >= Duration(2) && sw <= Duration(2));
	Timer t(Duration(10));
	Test::Assert(t > Duration(9) && t < Duration(11));
	VariableSpeedStopwatch v(Duration(4));
	Test::AssertEq(v.opCmp(Duration(4)), 0);
}

void test_texts()
{
	Stopwatch sw;
	sw.set(Duration(3723.456));
	Test::AssertText(sw, "1:02:03.45");
	Test::AssertText(sw.format(), "1:02:03.45");
	Test::AssertText(sw.format("HH:mm:ss.xxx"), "01:02:03.456");
	Test::AssertText(sw.format("S's'"), "3723s");
	Test::AssertText(sw.format(""), "");
	Timer zero;
	Test::AssertText(zero, "0:00:00.00");
	Test::AssertText(zero.format(), "0:00:00.00");
	VariableSpeedStopwatch v(Duration(90), 3.0);
	Test::AssertText(v, "0:01:30.00");
	Test::AssertText(v.format("M"), "1");
	MillisecClock clock;
	Test::AssertText(clock, "[MillisecClock value (Format not implemented)]");
}

void test_non_finite_durations_saturate()
{
	Stopwatch sw;
	sw.set(Duration(NaN()));
	Test::AssertEq(sw.us(), 0);
	sw.set(Duration(Infinity()));
	Test::AssertEq(sw.us(), 9223372036854775807);
	sw.set(Duration(-Infinity()));
	Test::AssertEq(sw.us(), -9223372036854775807 - 1);
	sw.set(Duration(1e300));
	Test::AssertEq(sw.us(), 9223372036854775807);
	Stopwatch fromNaN(Duration(NaN()));
	Test::AssertEq(fromNaN.us(), 0);
	VariableSpeedStopwatch v(Duration(1e300));
	Test::AssertEq(v.us64(), 9223372036854775807 / 1000);
	Timer t(Duration(NaN()));
	Test::Assert(t.reachedZero());
	Test::AssertEq(t.duration().count(), 0.0);
	Timer huge(Duration(Infinity()));
	Test::AssertEq(huge.us(), 9223372036854775807);
	Timer negative(Duration(-Infinity()), true);
	Test::AssertEq(negative.us(), 0);
	Test::Assert(negative.reachedZero());
	t.set(Duration(1e300));
	Test::AssertEq(t.us64(), 9223372036854775807);
	t.setRemaining(Duration(NaN()));
	t.restart(Duration(-1e300));
	Test::AssertEq(t.us(), 0);
}

void test_variable_speed()
{
	VariableSpeedStopwatch v;
	Test::AssertEq(v.getSpeed(), 1.0);
	Test::Assert(!v.isStarted() && !v.isPaused());
	VariableSpeedStopwatch fast(2.0, true);
	Stopwatch real(true);
	Test::Sleep(50);
	const double scaled = fast.msF();
	const double actual = real.msF();
	Test::Assert(scaled >= 100.0, "at least twice the 50 ms slept");
	Test::AssertNear(scaled, 2.0 * actual, 15.0);
	Test::AssertEq(fast.getSpeed(), 2.0);

	// A new speed keeps what was counted; the same speed changes nothing.
	VariableSpeedStopwatch held(Duration(2), 2.0);
	held.setSpeed(0.5);
	Test::AssertEq(held.getSpeed(), 0.5);
	Test::AssertEq(held.sF(), 2.0);
	held.setSpeed(0.5);
	Test::AssertEq(held.sF(), 2.0);
	held.set(Duration(7));
	Test::Assert(held.isPaused());
	Test::AssertEq(held.s(), 7);
	Test::AssertEq(held.getSpeed(), 0.5);
	held.reset();
	Test::Assert(!held.isStarted());
	Test::AssertEq(held.getSpeed(), 0.5);
	VariableSpeedStopwatch running(Duration(1), 1.0, true);
	Test::Assert(running.isRunning() && running.sF() >= 1.0);
	running.pause();
	const int64 ns = running.us64();
	Test::Sleep(2);
	Test::AssertEq(running.us64(), ns);
}

void test_timers()
{
	Timer ten(Duration(10));
	Test::AssertEq(ten.remaining().count(), 10.0);
	Test::AssertEq(ten.duration().count(), 10.0);
	Test::Assert(!ten.isStarted() && !ten.isRunning() && !ten.reachedZero());
	Test::AssertEq(ten.progress0_1(), 0.0);
	Test::AssertEq(ten.progress1_0(), 1.0);
	Test::AssertEq(ten.s(), 10);

	Timer zero;
	Test::Assert(zero.reachedZero());
	Test::AssertEq(zero.progress0_1(), 1.0);
	Test::AssertEq(zero.progress1_0(), 0.0);
	Timer zeroDuration(Duration(0));
	Test::Assert(zeroDuration.reachedZero());

	// setRemaining shows only once the timer runs.
	Timer later(Duration(10));
	later.setRemaining(Duration(3));
	Test::AssertEq(later.s(), 10);
	later.start();
	Test::Assert(later.isRunning());
	Test::Assert(later.remaining().count() <= 3.0 && later.remaining().count() > 2.0);

	// reset gives back the whole duration and clears both flags.
	later.pause();
	Test::Assert(later.isPaused());
	later.reset();
	Test::Assert(!later.isStarted() && !later.isPaused());
	Test::AssertEq(later.s(), 10);
	later.start();
	Test::Assert(later.isRunning() && later.remaining().count() > 9.0);

	Timer again(Duration(1));
	again.restart(Duration(4));
	Test::Assert(again.isRunning());
	Test::AssertEq(again.duration().count(), 4.0);
	Test::Assert(again.remaining().count() > 3.0);
	again.set(Duration(6));
	Test::Assert(again.isRunning());
	Test::AssertEq(again.duration().count(), 6.0);

	// A running timer reaches zero by itself and stays started.
	Timer brief(_ms(5), true);
	Test::Sleep(20);
	Test::Assert(brief.reachedZero());
	Test::Assert(brief.isStarted() && !brief.isRunning());
	Test::AssertEq(brief.us(), 0);
	Test::AssertText(brief, "0:00:00.00");
}

void test_one_shot_clocks()
{
	MillisecClock ms;
	MicrosecClock us;
	RDTSCClock cycles;
	Test::Sleep(3);
	Test::Assert(ms.ms() >= 3);
	Test::Assert(us.us() >= 3000);
	Test::Assert(cycles.cycles() > 0);
}
