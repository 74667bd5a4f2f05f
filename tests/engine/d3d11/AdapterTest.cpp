// Device and adapter choice through the layer's adapter hooks and call trace, without a window: the listing with and
// without the adapter cache, the policies, the level lists and the cache file's bytes.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <pwd.h>
#include "LogCapture.hpp"
#include "RunnableCopy.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk
{
	using namespace d3d11layer;

	namespace
	{
		// Starts D3D11 devices against made-up adapter lists and judges each start by what it
		// leaves behind: the chosen adapter, the log lines, the recorded calls and the bytes of
		// the cache file. The hooks, the call trace and the cache file outlive a single device, so
		// the fixture clears them before and after each test, and the tests that loop over rows
		// reset the hooks and the log again for each row. A typical test fills the hook table, may
		// write a cache record first, creates a device, and compares the outcome with a record
		// built from the same profile. The last test does its checks only in a child process that
		// the test before it starts.
		constexpr size_t GiB = size_t{ 1 } << 30;

		// The small luid number feeds every id, so no two adapters of a table share an identity
		// and each field holds a different value. With luid 2 the device id is 0x102, the
		// subsystem id 0x2002, the revision 2 and the LUID { 0x1002, 2 }; a record with two fields
		// swapped would therefore not compare equal.
		[[nodiscard]] AdapterProfile Hardware(
			const char16_t* name, const UINT vendor, const size_t memory, const UINT luid)
		{
			AdapterProfile adapter;
			adapter.description = name;
			adapter.vendorId = vendor;
			adapter.deviceId = 0x100 + luid;
			adapter.subSysId = 0x2000 + luid;
			adapter.revision = luid;
			adapter.dedicatedVideoMemory = memory;
			adapter.luid = LUID{ 0x1000 + luid, static_cast<int32>(luid) };
			return adapter;
		}

		// The number 99 keeps its ids apart from the hardware profiles, which use 1 to 3.
		[[nodiscard]] AdapterProfile Software()
		{
			AdapterProfile adapter = Hardware(u"Basic Render", 0x1414, 0, 99);
			adapter.software = true;
			return adapter;
		}

		[[nodiscard]] std::filesystem::path CachePath()
		{
			return std::filesystem::path{ detail::AdapterCachePath().toUTF8() };
		}

		// A missing file gives an empty vector, not an error, so comparing with a 36-byte record
		// also fails when nothing was written.
		[[nodiscard]] std::vector<uint8> ReadCache()
		{
			std::ifstream in{ CachePath(), std::ios::binary };
			return { std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		}

		// The folder is created first because an output stream does not create missing folders.
		// Truncation matters when a shorter record replaces a longer file.
		void WriteCache(const std::vector<uint8>& bytes)
		{
			std::filesystem::create_directories(CachePath().parent_path());
			std::ofstream out{ CachePath(), std::ios::binary | std::ios::trunc };
			out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		}

		// Goes through the engine's own serialisation, so equality with the file shows that the
		// right values were stored, not where each byte sits. The layout itself is pinned byte by
		// byte in ShortAndLongCacheFiles.
		[[nodiscard]] std::vector<uint8> RecordOf(const AdapterProfile& adapter, const int32 maxLevel,
			const int32 selectedLevel, const bool d3d11_1 = true, const bool compute = false)
		{
			CachedAdapterInfo info;
			info.luid = adapter.luid;
			info.vendorId = adapter.vendorId;
			info.deviceId = adapter.deviceId;
			info.subSysId = adapter.subSysId;
			info.revision = adapter.revision;
			info.maxLevel = maxLevel;
			info.selectedLevel = selectedLevel;
			info.supportsD3D11_1 = d3d11_1;
			info.computeShadersOn4x = compute;
			const auto bytes = info.toBytes();
			return { bytes.begin(), bytes.end() };
		}

		// Reads four bytes with the lowest first, whatever the host's byte order: 00 B0 00 00
		// gives 0xB000. The caller must make sure that at + 3 is inside the vector, since nothing
		// is checked here.
		[[nodiscard]] uint32 Word(const std::vector<uint8>& bytes, const size_t at)
		{
			return uint32{ bytes[at] } | (uint32{ bytes[at + 1] } << 8) | (uint32{ bytes[at + 2] } << 16) |
				(uint32{ bytes[at + 3] } << 24);
		}

		// Matches whole lines only, so "EnumAdapters 1" would not count a line "EnumAdapters 10".
		[[nodiscard]] size_t Count(const std::vector<std::string>& trace, const std::string& line)
		{
			return static_cast<size_t>(std::count(trace.begin(), trace.end(), line));
		}

		class D3D11Adapters : public testing::Test
		{
		protected:
			void SetUp() override
			{
				ResetDiagnostics();
				// An assertion that fails here leaves SetUp at once, so the remove below never
				// gets an empty path.
				ASSERT_FALSE(detail::AdapterCachePath().isEmpty()) << "the suite runs with its own XDG_CACHE_HOME";
				std::filesystem::remove(CachePath());
			}

			void TearDown() override
			{
				ResetDiagnostics();
				std::filesystem::remove(CachePath());
			}

			/// The adapter table of the hooks, traced.
			static void UseAdapters(std::vector<AdapterProfile> adapters)
			{
				Diagnostics().useAdapterTable = true;
				Diagnostics().adapters = std::move(adapters);
				Diagnostics().traceCalls = true;
			}

			// Tells only whether a line is present. A test that needs the number of occurrences
			// walks log.lines() itself.
			[[nodiscard]] bool logged(const LogSeverity severity, const StringView line) const
			{
				return log.contains(severity, line);
			}

			test::LogCapture log;
		};
	}

	// Uses no hook table, so the start sees the layer's own single adapter. With no cache record
	// it is skipped as a software adapter, the list stays empty and the default policy falls back
	// to WARP.
	TEST_F(D3D11Adapters, TheLayersSoftwareAdapterIsSkippedAndWARPMakesTheDevice)
	{
		D3D11Device device;
		device.createDevice();
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ DXGIFactory5 is available"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ IDXGIAdapter [0] is Microsoft Basics Display Driver (skipped)"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ 0 adapters available"));
		EXPECT_TRUE(logged(LogSeverity::Warning, U"ℹ️ Adapter not found. Fallback to WARP"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ [D3D_DRIVER_TYPE_WARP] supports D3D_FEATURE_LEVEL_11_0"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)"));
		EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_WARP);
		EXPECT_FALSE(device.adapterIndex());
		EXPECT_EQ(device.featureLevel(), D3D_FEATURE_LEVEL_11_0);
		EXPECT_FALSE(device.isD3D11_1()) << "11_0 is below 11_1";
		ASSERT_NE(device.getDevice(), nullptr);
		ASSERT_NE(device.getContext(), nullptr);
		EXPECT_TRUE(device.adapters().empty());
		EXPECT_FALSE(std::filesystem::exists(CachePath())) << "a WARP start writes no cache";
	}

	TEST_F(D3D11Adapters, MostVideoMemoryTakesTheLargestAndTheFirstOfEqualOnes)
	{
		struct Row
		{
			std::vector<AdapterProfile> adapters;
			size_t chosen;
		};
		// The rows cover a clear winner, a tie, which goes to the earlier adapter, a table where
		// every size is 0, which must still yield a hardware device, and a software adapter in
		// front, which moves the list index away from the enumeration index.
		const Row rows[] = {
			{ { Hardware(u"Small", 0x10DE, 0, 1), Hardware(u"Large", 0x1002, 4 * GiB, 2) }, 1 },
			{ { Hardware(u"First", 0x10DE, 2 * GiB, 1), Hardware(u"Second", 0x1002, 2 * GiB, 2) }, 0 },
			{ { Hardware(u"None A", 0x10DE, 0, 1), Hardware(u"None B", 0x1002, 0, 2) }, 0 },
			{ { Software(), Hardware(u"Only", 0x8086, GiB, 1) }, 0 },
		};
		for (const Row& row : rows)
		{
			ResetDiagnostics();
			// Each start here writes a record, and the rows reuse the same ids. Left in place, the
			// record of "First" from the second row would match "None A" in the third and end that
			// listing early.
			std::filesystem::remove(CachePath());
			UseAdapters(row.adapters);
			// Keeps one row's lines from satisfying the next row's checks. After the loop the log
			// therefore holds the last row alone, the one with the software adapter, and the
			// checks below the loop read that.
			log.clear();
			D3D11Device device;
			device.createDevice();
			ASSERT_TRUE(device.adapterIndex()) << (&row - rows);
			EXPECT_EQ(*device.adapterIndex(), row.chosen) << (&row - rows);
			EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_HARDWARE);
			// The device's index counts kept adapters, while chosen.index is the position in the
			// enumeration. In the last row the device reports 0 but chosen.index is 1, because the
			// software adapter was dropped, so the expected record is built from row.adapters[1].
			const D3D11Adapter& chosen = device.adapters()[row.chosen];
			EXPECT_TRUE(logged(LogSeverity::Info,
				Fmt(U"✅ D3D11 device created. Driver type: Hardware ({0}) (D3D_FEATURE_LEVEL_11_0)", chosen.name)));
			EXPECT_TRUE(logged(LogSeverity::Info, Fmt(U"ℹ️ targetAdapterIndex: {} ({})", row.chosen, chosen.name)));
			EXPECT_EQ(ReadCache(), RecordOf(row.adapters[chosen.index], 0xB000, 0xB000)) << (&row - rows);
		}
		// The listing's lines of the first table.
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ IDXGIAdapter [0] is Microsoft Basics Display Driver (skipped)"));
		EXPECT_TRUE(logged(LogSeverity::Info,
			U"ℹ️ IDXGIAdapter [1]: Only (Dedicated GPU memory: 1GiB, System: 0B, Shared: 0B) (supports Direct3D "
			U"11.1 runtime)"));
		EXPECT_TRUE(logged(LogSeverity::Info,
			U"ℹ️ - [D3D_DRIVER_TYPE_HARDWARE] selected: D3D_FEATURE_LEVEL_11_0 (max: D3D_FEATURE_LEVEL_11_0)"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ 1 adapters available"));
	}

	TEST_F(D3D11Adapters, TheOtherPoliciesPickTheirRoads)
	{
		using Choice = EngineOption::AdapterChoice;
		// The sizes are set against the policy under test: the 0x8086 adapter has the least memory
		// and the 0x10DE one the most, so a choice made by memory would give index 0 and be
		// noticed.
		const std::vector<AdapterProfile> adapters{ Hardware(u"Green", 0x10DE, 8 * GiB, 1),
			Hardware(u"Blue", 0x8086, GiB, 2), Hardware(u"Red", 0x1002, 2 * GiB, 3) };
		struct Row
		{
			Choice choice;
			std::vector<AdapterProfile> adapters;
			int32 driverType;
			std::optional<size_t> index;
			const char32* line;
		};
		// Without a 0x8086 adapter the second row expects the 2 GiB 0x1002 adapter at index 1, not
		// the 8 GiB one at index 0, so that policy does not fall back to memory size. The last row
		// passes a number outside the named policies, which must act like Reference.
		const Row rows[] = {
			{ Choice::IntelFirst, adapters, D3D_DRIVER_TYPE_HARDWARE, 1,
				U"✅ D3D11 device created. Driver type: Hardware (Blue) (D3D_FEATURE_LEVEL_11_0)" },
			{ Choice::IntelFirst, { adapters[0], adapters[2] }, D3D_DRIVER_TYPE_HARDWARE, 1,
				U"✅ D3D11 device created. Driver type: Hardware (Red) (D3D_FEATURE_LEVEL_11_0)" },
			{ Choice::WARP, adapters, D3D_DRIVER_TYPE_WARP, std::nullopt,
				U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)" },
			{ Choice::Reference, adapters, D3D_DRIVER_TYPE_REFERENCE, std::nullopt,
				U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)" },
			{ static_cast<Choice>(9), adapters, D3D_DRIVER_TYPE_REFERENCE, std::nullopt,
				U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)" },
		};
		for (const Row& row : rows)
		{
			ResetDiagnostics();
			UseAdapters(row.adapters);
			log.clear();
			D3D11Device device;
			device.createDevice(static_cast<uint8>(row.choice));
			EXPECT_EQ(device.driverType(), row.driverType) << (&row - rows);
			// Compares the optionals themselves, so an empty index matches only an empty index and
			// the WARP and Reference rows need no separate check.
			EXPECT_EQ(device.adapterIndex(), row.index) << (&row - rows);
			EXPECT_TRUE(logged(LogSeverity::Info, row.line)) << (&row - rows);
			EXPECT_FALSE(logged(LogSeverity::Warning, U"ℹ️ Adapter not found. Fallback to WARP")) << (&row - rows);
			EXPECT_FALSE(std::filesystem::exists(CachePath())) << "only the most-memory policy keeps a cache";
		}
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ [D3D_DRIVER_TYPE_REFERENCE] supports D3D_FEATURE_LEVEL_11_0"));
	}

	TEST_F(D3D11Adapters, ARecordOfTheSecondOfThreeSkipsItsProbeAndTheRest)
	{
		const std::vector<AdapterProfile> adapters{ Hardware(u"Zero", 0x10DE, GiB, 1),
			Hardware(u"One", 0x1002, 2 * GiB, 2), Hardware(u"Two", 0x8086, 8 * GiB, 3) };
		// The record deliberately differs from what a probe of this adapter would report: a higher
		// maximum level, no 11.1 support and compute shaders on. The checks below can thus tell
		// values taken from the record from values probed again.
		WriteCache(RecordOf(adapters[1], 0xB100, 0xB000, false, true));
		UseAdapters(adapters);
		D3D11Device device;
		device.createDevice();
		const std::vector<std::string>& trace = Diagnostics().trace;
		EXPECT_EQ(Count(trace, "EnumAdapters 0"), 1u);
		EXPECT_EQ(Count(trace, "EnumAdapters 1"), 1u);
		EXPECT_EQ(Count(trace, "EnumAdapters 2"), 0u) << "adapter 2 is never looked at";
		// One probe (adapter 0), then the device on the chosen adapter with its one level.
		EXPECT_EQ(Count(trace, "D3D11CreateDevice 1 0 0 6"), 1u);
		// The last number of the traced line is how many feature levels were asked for: 6 when an
		// adapter is probed, 1 when the final device is made with the level already selected.
		EXPECT_EQ(Count(trace, "D3D11CreateDevice 1 0 0 1"), 1u);
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ Cached adapter info found"));
		EXPECT_FALSE(logged(LogSeverity::Info, U"ℹ️ 2 adapters available")) << "no count line on the cached road";
		EXPECT_TRUE(logged(LogSeverity::Info,
			U"ℹ️ IDXGIAdapter [1]: One (Dedicated GPU memory: 2GiB, System: 0B, Shared: 0B) (supports Direct3D "
			U"11.0 runtime)"))
			<< "the 11.x digit from the record";
		ASSERT_EQ(device.adapters().size(), 2u);
		const D3D11Adapter& fromRecord = device.adapters()[1];
		EXPECT_EQ(fromRecord.index, 1u);
		EXPECT_EQ(fromRecord.maxLevel, 0xB100);
		EXPECT_EQ(fromRecord.selectedLevel, 0xB000);
		EXPECT_FALSE(fromRecord.supportsD3D11_1);
		EXPECT_TRUE(fromRecord.computeShadersOn4x);
		ASSERT_TRUE(device.adapterIndex());
		// "Two" has 8 GiB and would win a full listing, but enumeration ends at the adapter that
		// matches the record. The choice is then between 1 GiB and 2 GiB.
		EXPECT_EQ(*device.adapterIndex(), 1u) << "the larger of the two listed";
		EXPECT_FALSE(device.isD3D11_1()) << "the chosen adapter's flag";
		EXPECT_EQ(ReadCache(), RecordOf(adapters[1], 0xB100, 0xB000, false, true)) << "rewritten as it was";
	}

	TEST_F(D3D11Adapters, ShortAndLongCacheFiles)
	{
		const std::vector<AdapterProfile> adapters{ Hardware(u"Zero", 0x10DE, GiB, 1),
			Hardware(u"One", 0x1002, 2 * GiB, 2) };

		// 35 bytes are no cache: the adapters are listed and probed, and the start writes 36.
		std::vector<uint8> record = RecordOf(adapters[1], 0xB000, 0xB000);
		// Takes the record from 36 bytes to 35, one short of a complete one, while every remaining
		// byte still matches the adapter.
		record.pop_back();
		WriteCache(record);
		UseAdapters(adapters);
		{
			D3D11Device device;
			device.createDevice();
		}
		EXPECT_FALSE(logged(LogSeverity::Info, U"ℹ️ Cached adapter info found"));
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ 2 adapters available"));
		// One six-level probe for each of the two adapters, which shows that the short file spared
		// neither of them.
		EXPECT_EQ(Count(Diagnostics().trace, "D3D11CreateDevice 1 0 0 6"), 2u);
		const std::vector<uint8> written = ReadCache();
		ASSERT_EQ(written.size(), 36u);
		EXPECT_EQ(Word(written, 0), adapters[1].luid.LowPart);
		EXPECT_EQ(Word(written, 4), static_cast<uint32>(adapters[1].luid.HighPart));
		EXPECT_EQ(Word(written, 8), adapters[1].vendorId);
		EXPECT_EQ(Word(written, 12), adapters[1].deviceId);
		EXPECT_EQ(Word(written, 16), adapters[1].subSysId);
		EXPECT_EQ(Word(written, 20), adapters[1].revision);
		EXPECT_EQ(Word(written, 24), 0xB000u);
		EXPECT_EQ(Word(written, 28), 0xB000u);
		EXPECT_EQ(written[32], 1) << "answers IDXGIAdapter2";
		EXPECT_EQ(written[33], 0) << "no compute on the layer";
		// The word at 32 holds both flags in its low half, so shifting by 16 leaves bytes 34 and
		// 35, the padding.
		EXPECT_EQ(Word(written, 32) >> 16, 0u) << "two zero bytes";

		// 40 bytes: the first 36 are the record; a flag byte other than 0 reads as true.
		record = RecordOf(adapters[0], 0xA100, 0xA000, false);
		record[33] = 7;
		record.insert(record.end(), { 1, 2, 3, 4 });
		WriteCache(record);
		// The first start's probes and lines would otherwise be counted for the second start,
		// which must show no probe at all.
		Diagnostics().trace.clear();
		log.clear();
		D3D11Device device;
		device.createDevice();
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ Cached adapter info found"));
		// The listing ends at the matching adapter even when that is the first, so the 2 GiB
		// adapter behind it is not considered.
		ASSERT_EQ(device.adapters().size(), 1u) << "the record matched the first adapter";
		EXPECT_EQ(device.adapters()[0].maxLevel, 0xA100);
		EXPECT_TRUE(device.adapters()[0].computeShadersOn4x);
		EXPECT_EQ(Count(Diagnostics().trace, "D3D11CreateDevice 1 0 0 6"), 0u);
		EXPECT_EQ(device.featureLevel(), D3D_FEATURE_LEVEL_10_0) << "the device takes the record's selected level";
		// The 40-byte file is replaced, not overwritten in place: the four extra bytes are gone.
		EXPECT_EQ(ReadCache().size(), 36u);
	}

	TEST_F(D3D11Adapters, ARuntimeRefusingLevel12TakesTheShorterLists)
	{
		UseAdapters({ Hardware(u"Old", 0x10DE, GiB, 1) });
		Diagnostics().rejectLevels12 = true;
		D3D11Device device;
		device.createDevice(static_cast<uint8>(EngineOption::AdapterChoice::MostVideoMemory));
		const std::vector<std::string>& trace = Diagnostics().trace;
		const auto probe = std::find(trace.begin(), trace.end(), "D3D11CreateDevice 1 0 0 6");
		ASSERT_NE(probe, trace.end());
		// The retry must be the very next traced call, and this check keeps the dereference below
		// off the end of the trace.
		ASSERT_NE(std::next(probe), trace.end());
		EXPECT_EQ(*std::next(probe), "D3D11CreateDevice 1 0 0 4") << "12_x refused: 11_1 down to 10_0";
		EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_HARDWARE);

		// WARP's query goes from five levels to three.
		Diagnostics().trace.clear();
		D3D11Device warp;
		warp.createDevice(static_cast<uint8>(EngineOption::AdapterChoice::WARP));
		const std::vector<std::string>& warpTrace = Diagnostics().trace;
		const auto query = std::find(warpTrace.begin(), warpTrace.end(), "D3D11CreateDevice 0 5 0 5");
		ASSERT_NE(query, warpTrace.end());
		ASSERT_NE(std::next(query), warpTrace.end());
		EXPECT_EQ(*std::next(query), "D3D11CreateDevice 0 5 0 3");
		EXPECT_EQ(warp.featureLevel(), D3D_FEATURE_LEVEL_11_0);
	}

	TEST_F(D3D11Adapters, AdaptersThatCannotMakeALevel10DeviceAreDropped)
	{
		// Each adapter fails in its own way: this one makes a device, but only at level 9_3, below
		// the minimum of 10_0, while the other fails the probe outright. Both have plenty of
		// memory, so size cannot be why they are dropped.
		AdapterProfile low = Hardware(u"Low", 0x10DE, 4 * GiB, 1);
		low.answeredLevel = D3D_FEATURE_LEVEL_9_3;
		AdapterProfile broken = Hardware(u"Broken", 0x1002, 8 * GiB, 2);
		broken.failingProbe = true;
		UseAdapters({ low, broken });
		D3D11Device device;
		device.createDevice();
		EXPECT_TRUE(logged(LogSeverity::Fail,
			U"❌ - adapter.maxLevel (D3D_FEATURE_LEVEL_9_3) does not meet minimumFeatureLevel requirments "
			U"(D3D_FEATURE_LEVEL_10_0)"));
		EXPECT_TRUE(logged(LogSeverity::Fail, U"❌ - D3D11CreateDevice() failed"));
		size_t dropped = 0;
		// Both adapters must log the same line, and a presence check would pass with just one of
		// them, so the occurrences are counted.
		for (const test::LogCapture::Line& line : log.lines())
		{
			dropped += (line.text == U"❌ - getHardwareDevice() failed") ? 1 : 0;
		}
		EXPECT_EQ(dropped, 2u);
		EXPECT_TRUE(device.adapters().empty());
		EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_WARP);
	}

	// Without a record this adapter is skipped and the start ends on WARP, as the first test
	// shows. A matching record leads to a hardware device on the same adapter.
	TEST_F(D3D11Adapters, ARecordOfTheLayersOwnAdapterTakesTheCachedHardwareRoad)
	{
		// The layer's one adapter: its LUID and ids, without the hooks' table.
		AdapterProfile layer;
		layer.vendorId = 0x10005;
		layer.luid = LUID{ 0x564C4B01u, 0 };
		WriteCache(RecordOf(layer, 0xB000, 0xB000, false));
		D3D11Device device;
		device.createDevice();
		EXPECT_TRUE(logged(LogSeverity::Info, U"ℹ️ Cached adapter info found"));
		EXPECT_TRUE(logged(LogSeverity::Info,
			U"✅ D3D11 device created. Driver type: Hardware (OpenGL 4.1 device) (D3D_FEATURE_LEVEL_11_0)"));
		EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_HARDWARE);
		EXPECT_EQ(ReadCache(), RecordOf(layer, 0xB000, 0xB000, false));
		// The second start writes the same bytes, so the content cannot show that a write took
		// place. Setting the time back to the clock's epoch makes any later write visible.
		std::filesystem::last_write_time(CachePath(), std::filesystem::file_time_type{});
		{
			D3D11Device again;
			again.createDevice();
		}
		EXPECT_NE(std::filesystem::last_write_time(CachePath()), std::filesystem::file_time_type{})
			<< "every hardware start rewrites the file";
	}

	TEST_F(D3D11Adapters, WithoutAHomeFolderNoFileIsReadOrWritten)
	{
		// Only root may switch to an arbitrary user id, which the child has to do.
		if (::getuid() != 0)
		{
			GTEST_SKIP() << "needs root to run as a user without a password entry";
		}
		// A user id without a password entry and neither HOME nor XDG_CACHE_HOME: no cache folder at all.
		uid_t unknown = 54321;
		// Moves on from 54321 until an id has no password entry, since such an entry would supply
		// a home folder even with HOME unset.
		while (::getpwuid(unknown))
		{
			++unknown;
		}
		// That user may not reach the build folder: the child runs a copy in a folder it can read.
		const test::RunnableCopy copy;
		if (copy.path().empty())
		{
			GTEST_SKIP() << copy.reason();
		}
		const std::string exe = copy.path();
		const pid_t pid = ::fork();
		ASSERT_GE(pid, 0);
		if (pid == 0)
		{
			::unsetenv("HOME");
			::unsetenv("XDG_CACHE_HOME");
			// The group is changed before the user, because once root is given up setgid would be
			// refused. Any failure leaves with status 3, which the parent reports as a failed
			// test.
			if (::chdir("/") != 0 || ::setgid(unknown) != 0 || ::setuid(unknown) != 0)
			{
				::_exit(3);
			}
			// The filter limits the child to the one test below; without it the whole suite would
			// run again as the unknown user.
			char filter[] = "--gtest_filter=D3D11AdaptersWithoutHome.NoCacheFolderAndAWARPStart";
			char* argv[] = { const_cast<char*>(exe.c_str()), filter, nullptr };
			::setenv("VELKOR_D3D11_NO_HOME_PROBE", "1", 1);
			::execv(exe.c_str(), argv);
			::_exit(4);
		}
		int status = 0;
		ASSERT_EQ(::waitpid(pid, &status, 0), pid);
		ASSERT_TRUE(WIFEXITED(status));
		// Status 4 means that execv returned, so the child never ran a test and the parent skips.
		// Any other nonzero status, a failed check in the child included, fails the test below.
		if (WEXITSTATUS(status) == 4)
		{
			GTEST_SKIP() << "the copy " << exe << " cannot be started (a folder mounted without exec?)";
		}
		EXPECT_EQ(WEXITSTATUS(status), 0);
	}

	/// Run as a child by the test above; on its own it has nothing to look at.
	TEST(D3D11AdaptersWithoutHome, NoCacheFolderAndAWARPStart)
	{
		// A skipped test also exits with 0, so the parent must set this variable before execv;
		// otherwise it would report success for checks that never ran.
		if (!std::getenv("VELKOR_D3D11_NO_HOME_PROBE"))
		{
			GTEST_SKIP() << "run by D3D11Adapters.WithoutAHomeFolderNoFileIsReadOrWritten";
		}
		ResetDiagnostics();
		EXPECT_TRUE(detail::AdapterCachePath().isEmpty());
		EXPECT_FALSE(detail::ReadAdapterCache());
		D3D11Device device;
		device.createDevice();
		EXPECT_EQ(device.driverType(), D3D_DRIVER_TYPE_WARP);
		// Not even relative to the working folder.
		EXPECT_FALSE(std::filesystem::exists("/gpu"));
		// The child starts in "/", and the relative path would show a file written by joining an
		// empty folder name with the cache's own path.
		EXPECT_FALSE(std::filesystem::exists("gpu/adapter.cache"));
	}
}
