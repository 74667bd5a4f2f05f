// WaveSample arithmetic and the Wave sequence: construction from sizes, durations and arrays, the edits (fades,
// silence removal, deinterleave, swap), the checked element access and the container limits.

void ExpectSample(const WaveSample& s, float left, float right)
{
	Test::AssertEq(s.left, left);
	Test::AssertEq(s.right, right);
}

Wave Samples(const Array<float>& lr)
{
	Wave w;
	for (uint i = 0; i + 1 < lr.size(); i += 2)
	{
		w.push_back(WaveSample(lr[i], lr[i + 1]));
	}
	return w;
}

void ExpectWave(const Wave& w, const Array<float>& lr)
{
	Test::AssertEq(w.size(), lr.size() / 2);
	for (uint i = 0; i < w.size(); ++i)
	{
		ExpectSample(w[i], lr[2 * i], lr[2 * i + 1]);
	}
}

void test_samples()
{
	ExpectSample(WaveSample::FromInt16(-32768), -1, -1);
	ExpectSample(WaveSample::FromInt16(16384, -16384), 0.5, -0.5);
	ExpectSample(WaveSample(0.5f), 0.5, 0.5);
	WaveSample s(0.25, -0.5);
	s *= 2.0;
	ExpectSample(s, 0.5, -1);
	ExpectSample(s * 0.5f, 0.25, -0.5);
	ExpectSample(2.0f * s, 1, -2);
	WaveSample t(1, 2);
	t.swapChannel();
	ExpectSample(t, 2, 1);
	const WaveSample zero(0, 0);
	ExpectSample(zero.lerp(WaveSample(1, -1), 0.25), 0.25, -0.25);
	ExpectSample(zero, 0, 0);
	t.set(WaveSample(3, 4)).swapChannel();
	ExpectSample(t, 4, 3);
	t = 0.75f;
	ExpectSample(t, 0.75, 0.75);
	ExpectSample(t.set(1, -1), 1, -1);
	t.clear();
	ExpectSample(t, 0, 0);
	ExpectSample(WaveSample::Min(), -1, -1);
	ExpectSample(WaveSample::Max(), 1, 1);
	ExpectSample(WaveSample::Zero(), 0, 0);
}

void test_construction()
{
	const Wave empty;
	Test::AssertEq(empty.size(), 0);
	Test::AssertEq(empty.sampleRate(), 44100);
	Test::AssertEq(empty.lengthSec(), 0.0);
	Test::Assert(!bool(empty) && empty.isEmpty() && empty.empty());
	const Wave ten(10);
	Test::AssertEq(ten.size(), 10);
	Test::AssertEq(ten.sampleRate(), Wave::DefaultSampleRate);
	ExpectSample(ten[9], 0, 0);
	const Wave timed(SecondsF(1.5), Arg::sampleRate = 8000);
	Test::AssertEq(timed.size(), 12000);
	Test::AssertEq(timed.sampleRate(), 8000);
	Test::AssertEq(timed.lengthSec(), 1.5);
	Test::AssertEq(Wave(SecondsF(0)).size(), 0);
	Test::AssertEq(Wave(SecondsF(-2)).size(), 0);
	const Wave filled(3, WaveSample(0.5, -0.5), Arg::sampleRate = 22050);
	ExpectWave(filled, { 0.5, -0.5, 0.5, -0.5, 0.5, -0.5 });
	Test::AssertEq(filled.sampleRate(), 22050);
	Test::AssertEq(Wave(SecondsF(0.5), WaveSample(1), Arg::sampleRate = 8).size(), 4);
	const Array<WaveSample> list = { WaveSample(1, 2), WaveSample(3, 4) };
	const Wave fromArray(list, Arg::sampleRate = 4000);
	ExpectWave(fromArray, { 1, 2, 3, 4 });
	Test::AssertEq(fromArray.sampleRate(), Wave::MinSampleRate);
	Test::AssertEq(Wave::MaxSampleRate, 192000);
	Test::AssertEq(fromArray.size_bytes(), 16);
	Test::AssertEq(Wave("no such file.wav").size(), 0);
	Test::AssertEq(Wave("no such file.wav").sampleRate(), 44100);
}

void test_fades()
{
	Wave fadedIn(6, WaveSample(1, 1));
	fadedIn.fadeIn(4);
	ExpectWave(fadedIn, { 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1, 1 });
	Wave fadedOut(6, WaveSample(1, 1));
	fadedOut.fadeOut(4);
	ExpectWave(fadedOut, { 1, 1, 1, 1, 0.75, 0.75, 0.5, 0.5, 0.25, 0.25, 0, 0 });
	Wave all(4, WaveSample(1, 1));
	all.fadeIn(100);
	ExpectWave(all, { 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75 });
	Wave none(2, WaveSample(1, 1));
	none.fadeIn(0).fadeOut(0);
	ExpectWave(none, { 1, 1, 1, 1 });
}

void test_silence_deinterleave_and_swap()
{
	Wave w = Samples({ 0, 0, 0, 0, 0, 0, 0.5, 0.5 });
	w.removeSilenceFromBeginning();
	ExpectWave(w, { 0, 0, 0.5, 0.5 });
	w.removeSilenceFromBeginning();
	ExpectWave(w, { 0, 0, 0.5, 0.5 });
	Wave end = Samples({ 0.5, 0.5, 0, 0, 0, 0 });
	end.removeSilenceFromEnd();
	ExpectWave(end, { 0.5, 0.5, 0, 0 });
	Wave silent(3);
	silent.removeSilenceFromBeginning();
	Test::AssertEq(silent.size(), 1);
	Wave d = Samples({ 1, 2, 3, 4, 5, 6, 7, 8 });
	d.deinterleave();
	ExpectWave(d, { 1, 3, 5, 7, 2, 4, 6, 8 });
	d.swapLR();
	ExpectWave(d, { 3, 1, 7, 5, 4, 2, 8, 6 });
	d.fillZero();
	ExpectWave(d, { 0, 0, 0, 0, 0, 0, 0, 0 });
}

void test_sequence()
{
	Wave w = Samples({ 1, 1, 2, 2, 3, 3 });
	w.push_front(WaveSample(0));
	w << WaveSample(4) << WaveSample(5);
	Test::AssertEq(w.size(), 6);
	ExpectSample(w.front(), 0, 0);
	ExpectSample(w.back(), 5, 5);
	ExpectSample(w.at(w.size() - 1), 5, 5);
	w[1].left = 9;
	ExpectSample(w.at(1), 9, 1);
	w.pop_front();
	w.pop_back();
	ExpectWave(w, { 9, 1, 2, 2, 3, 3, 4, 4 });
	w.pop_front_N(1);
	w.pop_back_N(2);
	ExpectWave(w, { 2, 2 });
	w.pop_front_N(10);
	Test::Assert(w.isEmpty());
	Test::AssertEq(w.max_size(), 2305843009213693951);
	w.reserve(100);
	Test::Assert(w.capacity() >= 100);
	w.shrink_to_fit();
	Test::AssertEq(w.capacity(), 0);
	Wave c = Samples({ 1, 2 });
	c.clear();
	Test::AssertEq(c.size(), 0);
	c.release();
	Test::AssertEq(c.capacity(), 0);
}

void test_assignment_and_rates()
{
	Wave a(2, Arg::sampleRate = 8000);
	const Wave b(3, Arg::sampleRate = 22050);
	a.assign(b);
	Test::AssertEq(a.size(), 3);
	Test::AssertEq(a.sampleRate(), 8000);
	a = b;
	Test::AssertEq(a.sampleRate(), 22050);
	const Array<WaveSample> list = { WaveSample(0.5) };
	a = list;
	Test::AssertEq(a.size(), 1);
	Test::AssertEq(a.sampleRate(), 22050);
	a.assign(list);
	Test::AssertEq(a.size(), 1);
	a.setSampleRate(1);
	Test::AssertEq(a.sampleRate(), 1);
	a.setSampleRate(1000000);
	Test::AssertEq(a.sampleRate(), 1000000);
	a.setSampleRate(0);
	Test::Assert(IsInfinity(a.lengthSec()));
	Wave e;
	e.setSampleRate(0);
	Test::Assert(IsNaN(e.lengthSec()));
	Test::AssertEq(a.samples(), a.lengthSample());
}

// expect-exception: invalid vector subscript
void test_at_past_the_end()
{
	Wave w(3);
	w.at(w.size());
}

// expect-exception: Wave: index out of range
void test_index_past_the_end()
{
	Wave w(3);
	w[3].left = 1;
}

// expect-exception: Wave: index out of range
void test_front_of_an_empty_wave()
{
	Wave w;
	w.front();
}

// expect-exception: Wave: index out of range
void test_back_of_an_empty_wave()
{
	const Wave w;
	w.back();
}

// expect-exception: Wave: index out of range
void test_pop_of_an_empty_wave()
{
	Wave w;
	w.pop_back();
}

// expect-exception: vector too long
void test_reserve_past_the_limit()
{
	Wave w;
	w.reserve(w.max_size() + 1);
}

void test_nan_duration_is_a_length_error()
{
	try
	{
		Wave w(SecondsF(ParseDouble("nan")));
		Test::Assert(false, "no error");
	}
	catch
	{
		Test::Assert(Test::LastException().length() > 0);
	}
}

void test_save_and_read_back()
{
	Wave w;
	for (int i = 0; i < 100; ++i)
	{
		w.push_back(WaveSample(float(i) / 128.0f, -float(i) / 128.0f));
	}
	w.setSampleRate(22050);
	const String path = Test::TempDir + "w.wav";
	Test::Assert(w.save(path));
	const Wave back(path);
	Test::AssertEq(back.size(), 100);
	Test::AssertEq(back.sampleRate(), 22050);
	Test::AssertNear(back[64].left, 0.5, 1.0 / 16384);
	Test::AssertNear(back[64].right, -0.5, 1.0 / 16384);
	Test::Assert(!Wave().save(Test::TempDir + "empty.wav"));
	Test::Assert(!Wave().saveWithDialog());
	Test::Assert(!w.saveWithDialog());
}
