/*
 * Pins the 64-bit SFMT generator, the SplitMix64 generator that expands its seed, and the default
 * generator of each thread to known outputs. The reference tests load 1000 outputs per seeding
 * method from a text file and compare whole sequences; the others compare two generators or two
 * threads. Any change to seeding or output order breaks these tests, and with them the
 * repeatability of sequences made from a fixed seed.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/SFMT19937_64.hpp"
#include "engine/core/SplitMix64.hpp"

using namespace vlk;

namespace
{
	struct ReferenceOutputs
	{
		std::vector<uint64> genRand;

		std::vector<uint64> byArray;
	};

	// The authors' reference file: a header, then a section "init_gen_rand" and a section "init_by_array",
	// each with 1000 decimal outputs.
	ReferenceOutputs LoadReference()
	{
		const std::string path = std::string{ VELKOR_TESTDATA_DIR } + "/sfmt/SFMT.19937.64.out.txt";
		std::ifstream file{ path };
		if (!file)
		{
			// This failure does not stop the caller. The empty result does: the ASSERT on the
			// section size ends the test before it indexes into the vector.
			ADD_FAILURE() << "reference outputs not found: " << path;
			return {};
		}
		ReferenceOutputs result;
		// Stays null until the first section heading, so the file's header lines are skipped even
		// where they contain numbers.
		std::vector<uint64>* section = nullptr;
		std::string line;
		while (std::getline(file, line))
		{
			if (line.starts_with("init_gen_rand"))
			{
				section = &result.genRand;
				continue;
			}
			if (line.starts_with("init_by_array"))
			{
				section = &result.byArray;
				continue;
			}
			if (!section)
			{
				continue;
			}
			std::istringstream words{ line };
			// Extraction ends at the first text that is not a number, so a blank line adds
			// nothing.
			for (uint64 value; words >> value;)
			{
				section->push_back(value);
			}
		}
		return result;
	}

	std::vector<uint64> Draw(SFMT19937_64& rng, const size_t count)
	{
		std::vector<uint64> result(count);
		for (uint64& value : result)
		{
			value = rng();
		}
		return result;
	}
}

static_assert(std::uniform_random_bit_generator<SFMT19937_64>);

// 1000 outputs per section: the state is regenerated at draws 1, 313, 625 and 937.
TEST(SFMT19937_64, MatchesPublishedOutputForOneSeed)
{
	const ReferenceOutputs reference = LoadReference();
	ASSERT_EQ(reference.genRand.size(), 1000u);
	EXPECT_EQ(reference.genRand[0], 16924766246869039260u);
	EXPECT_EQ(reference.genRand[1], 8201438687333352714u);
	EXPECT_EQ(reference.genRand[2], 2265290287015001750u);
	EXPECT_EQ(reference.genRand[999], 12954017801239007622u);

	SFMT19937_64 rng{ 0 };
	// Replaces the state made by the constructor, so the seed 0 above has no influence on the
	// outputs.
	rng.initGenRand(4321);
	EXPECT_EQ(Draw(rng, 1000), reference.genRand);
}

TEST(SFMT19937_64, MatchesPublishedOutputForArray)
{
	const ReferenceOutputs reference = LoadReference();
	ASSERT_EQ(reference.byArray.size(), 1000u);
	EXPECT_EQ(reference.byArray[0], 2100341266307895239u);
	EXPECT_EQ(reference.byArray[1], 8344256300489757943u);
	EXPECT_EQ(reference.byArray[999], 13356980519185762498u);

	SFMT19937_64 rng{ 0 };
	const uint32 key[] = { 5, 4, 3, 2, 1 };
	rng.initByArray(key, 5);
	EXPECT_EQ(Draw(rng, 1000), reference.byArray);
}

TEST(SFMT19937_64, LongKeysAreAccepted)
{
	// A key longer than the state takes the kit's other counting branch; both seedings must differ and repeat.
	std::vector<uint32> key(1000);
	for (size_t i = 0; i < key.size(); ++i)
	{
		key[i] = static_cast<uint32>(i * 2654435761u);
	}
	SFMT19937_64 a{ 0 }, b{ 0 };
	a.initByArray(key.data(), key.size());
	b.initByArray(key.data(), key.size());
	EXPECT_EQ(Draw(a, 700), Draw(b, 700));
	// b now gets all 1000 words with the last one changed, a only the first 999. Both were already
	// advanced by 700 draws; initByArray starts them afresh.
	key.back() ^= 1;
	b.initByArray(key.data(), key.size());
	a.initByArray(key.data(), key.size() - 1);
	EXPECT_NE(Draw(a, 10), Draw(b, 10));
}

TEST(SFMT19937_64, SplitMix64MatchesPublishedVector)
{
	detail::SplitMix64 mix{ 1234567 };
	EXPECT_EQ(mix(), 6457827717110365317u);
	EXPECT_EQ(mix(), 3203168211198807973u);
	EXPECT_EQ(mix(), 9817491932198370423u);
}

TEST(SFMT19937_64, SeedIsSplitMixWordsByArray)
{
	// The seed is widened to 32 key words, each the low half of one SplitMix64 output. 400 draws
	// go past the regeneration at draw 313, so more than the first block is compared.
	detail::SplitMix64 mix{ 987654321 };
	uint32 key[32];
	for (uint32& word : key)
	{
		word = static_cast<uint32>(mix());
	}
	SFMT19937_64 byArray{ 0 };
	byArray.initByArray(key, 32);
	SFMT19937_64 seeded{ 987654321 };
	EXPECT_EQ(Draw(seeded, 400), Draw(byArray, 400));
}

TEST(DefaultRNG, ReseedGivesKnownSequence)
{
	Reseed(12345);
	SFMT19937_64& rng = GetDefaultRNG();
	EXPECT_EQ(rng(), 9022097864231230199u);
	EXPECT_EQ(rng(), 1203654742396352219u);
	EXPECT_EQ(rng(), 6364268298273927298u);
}

TEST(DefaultRNG, EachThreadHasItsOwnGenerator)
{
	constexpr uint64 Seed = 424242;
	const auto drawAfterReseed = [] {
		Reseed(Seed);
		return Draw(GetDefaultRNG(), 50);
	};
	const std::vector<uint64> here = drawAfterReseed();

	std::vector<uint64> there;
	// join comes before the comparison, so the vector is complete when this thread reads it.
	std::thread{ [&] { there = drawAfterReseed(); } }.join();
	EXPECT_EQ(here, there);

	// A reseed on another thread leaves this thread's sequence where it was.
	Reseed(Seed);
	const uint64 first = GetDefaultRNG()();
	std::thread{ [] {
		Reseed(1);
		(void)GetDefaultRNG()();
	} }.join();
	EXPECT_EQ(first, here[0]);
	// The second draw is the real check: had the other thread's Reseed(1) touched this generator,
	// the sequence would not go on with here[1].
	EXPECT_EQ(GetDefaultRNG()(), here[1]);

	// Threads that never reseed start from entropy, not from each other's state.
	std::vector<uint64> fresh1, fresh2;
	std::thread{ [&] { fresh1 = Draw(GetDefaultRNG(), 4); } }.join();
	std::thread{ [&] { fresh2 = Draw(GetDefaultRNG(), 4); } }.join();
	EXPECT_NE(fresh1, fresh2);
}
