// Reproducibility of the random functions: every one of them after Reseed(42), dumped as the bytes of its results,
// is the same in two fresh processes and in this one, and the leading ones that are the engine's own functions give
// the bytes of the same calls made from C++ on the engine generator.
#include <angelscript.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"

// Runs a script that fills one module global per random call, copies the globals' memory into a
// string and compares that string with others made the same way. The program starts itself twice
// as a child; an environment variable tells the child to write its string to a file and stop, and
// the parent reads both files back. The parent also repeats the leading calls in C++ and compares
// them byte by byte. All of this rests on one generator sequence, so the globals, the script's
// calls and the C++ calls have to keep the same order.
extern char** environ;

namespace vlk::test
{
	namespace
	{
		// Names the role as well as the file: when it is set, the test writes its dump to the path
		// in the value and returns. A child started without it would act as a parent and start
		// children of its own.
		constexpr const char* DumpVariable = "VELKOR_RANDOM_DUMP_OUT";

		// Copies the value's own memory, so the comparison is exact down to the sign of a zero.
		// Values follow each other without gaps, the way GlobalBytes lays out the script's
		// globals.
		template <class T>
		void AppendBytes(std::string& bytes, const T& value)
		{
			static_assert(std::is_trivially_copyable_v<T>);
			bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
		}

		/// Every random function once, after Reseed(42), into a global of its result type.
		constexpr char32 DumpScript[] =
			U"uint8 v0;\n"
			U"uint16 v1;\n"
			U"uint32 v2;\n"
			U"uint64 v3;\n"
			U"int8 v4;\n"
			U"int16 v5;\n"
			U"int32 v6;\n"
			U"int64 v7;\n"
			U"float v8;\n"
			U"double v9;\n"
			U"uint8 v10;\n"
			U"uint16 v11;\n"
			U"uint32 v12;\n"
			U"uint64 v13;\n"
			U"int8 v14;\n"
			U"int16 v15;\n"
			U"int32 v16;\n"
			U"int64 v17;\n"
			U"float v18;\n"
			U"double v19;\n"
			U"uint8 v20;\n"
			U"uint16 v21;\n"
			U"uint32 v22;\n"
			U"uint64 v23;\n"
			U"int8 v24;\n"
			U"int16 v25;\n"
			U"int32 v26;\n"
			U"int64 v27;\n"
			U"float v28;\n"
			U"double v29;\n"
			U"uint8 v30;\n"
			U"uint16 v31;\n"
			U"uint32 v32;\n"
			U"uint64 v33;\n"
			U"int8 v34;\n"
			U"int16 v35;\n"
			U"int32 v36;\n"
			U"int64 v37;\n"
			U"float v38;\n"
			U"double v39;\n"
			U"uint8 v40;\n"
			U"uint16 v41;\n"
			U"uint32 v42;\n"
			U"uint64 v43;\n"
			U"int8 v44;\n"
			U"int16 v45;\n"
			U"int32 v46;\n"
			U"int64 v47;\n"
			U"float v48;\n"
			U"double v49;\n"
			U"uint8 v50;\n"
			U"uint16 v51;\n"
			U"uint32 v52;\n"
			U"uint64 v53;\n"
			U"int8 v54;\n"
			U"int16 v55;\n"
			U"int32 v56;\n"
			U"int64 v57;\n"
			U"float v58;\n"
			U"double v59;\n"
			U"double v60;\n"
			U"bool v61;\n"
			U"uint8 v62;\n"
			U"uint16 v63;\n"
			U"uint32 v64;\n"
			U"uint64 v65;\n"
			U"int8 v66;\n"
			U"int16 v67;\n"
			U"int32 v68;\n"
			U"int64 v69;\n"
			U"Duration v70;\n"
			U"Duration v71;\n"
			U"Color v72;\n"
			U"Color v73;\n"
			U"ColorF v74;\n"
			U"ColorF v75;\n"
			U"HSV v76;\n"
			U"HSV v77;\n"
			U"Point v78;\n"
			U"Point v79;\n"
			U"Point v80;\n"
			U"Vec2 v81;\n"
			U"Vec2 v82;\n"
			U"Vec2 v83;\n"
			U"Vec2 v84;\n"
			U"Vec2 v85;\n"
			U"Vec2 v86;\n"
			U"Vec2 v87;\n"
			U"Vec2 v88;\n"
			U"Vec2 v89;\n"
			U"Vec2 v90;\n"
			U"Vec2 v91;\n"
			U"Vec3 v92;\n"
			U"Vec3 v93;\n"
			U"Vec3 v94;\n"
			U"Vec3 v95;\n"
			U"Vec3 v96;\n"
			U"Vec3 v97;\n"
			U"Vec3 v98;\n"
			U"Vec3 v99;\n"
			U"Vec3 v100;\n"
			U"Vec3 v101;\n"
			U"Vec3 v102;\n"
			U"Vec3 v103;\n"
			U"Vec4 v104;\n"
			U"Vec4 v105;\n"
			U"void dump(const Point&in pr, const Vec2&in vr, const Rect&in rect, const Line&in line, "
			U"const Circle&in circle, const RectF&in rectf, const Triangle&in tri, const Quad&in quad, "
			U"const Duration&in d1, const Duration&in d2) {\n"
			U"Reseed(42);\n"
			U"v0 = Random(uint8(3), uint8(200));\n"
			U"v1 = Random(uint16(7), uint16(60000));\n"
			U"v2 = Random(uint32(11), uint32(4000000000));\n"
			U"v3 = Random(uint64(13), uint64(18000000000000000000));\n"
			U"v4 = Random(int8(-100), int8(100));\n"
			U"v5 = Random(int16(-30000), int16(30000));\n"
			U"v6 = Random(int32(-2000000000), int32(2000000000));\n"
			U"v7 = Random(int64(-9000000000000000000), int64(9000000000000000000));\n"
			U"v8 = Random(-2.5f, 7.25f);\n"
			U"v9 = Random(double(-1.5), double(1000.25));\n"
			U"v10 = Random(uint8(250));\n"
			U"v11 = Random(uint16(65000));\n"
			U"v12 = Random(uint32(4000000000));\n"
			U"v13 = Random(uint64(18000000000000000000));\n"
			U"v14 = Random(int8(120));\n"
			U"v15 = Random(int16(32000));\n"
			U"v16 = Random(int32(2000000000));\n"
			U"v17 = Random(int64(9000000000000000000));\n"
			U"v18 = Random(7.25f);\n"
			U"v19 = Random(double(1000.25));\n"
			U"v20 = RandomOpen(uint8(3), uint8(200));\n"
			U"v21 = RandomOpen(uint16(7), uint16(60000));\n"
			U"v22 = RandomOpen(uint32(11), uint32(4000000000));\n"
			U"v23 = RandomOpen(uint64(13), uint64(18000000000000000000));\n"
			U"v24 = RandomOpen(int8(-100), int8(100));\n"
			U"v25 = RandomOpen(int16(-30000), int16(30000));\n"
			U"v26 = RandomOpen(int32(-2000000000), int32(2000000000));\n"
			U"v27 = RandomOpen(int64(-9000000000000000000), int64(9000000000000000000));\n"
			U"v28 = RandomOpen(-2.5f, 7.25f);\n"
			U"v29 = RandomOpen(double(-1.5), double(1000.25));\n"
			U"v30 = RandomClosed(uint8(3), uint8(200));\n"
			U"v31 = RandomClosed(uint16(7), uint16(60000));\n"
			U"v32 = RandomClosed(uint32(11), uint32(4000000000));\n"
			U"v33 = RandomClosed(uint64(13), uint64(18000000000000000000));\n"
			U"v34 = RandomClosed(int8(-100), int8(100));\n"
			U"v35 = RandomClosed(int16(-30000), int16(30000));\n"
			U"v36 = RandomClosed(int32(-2000000000), int32(2000000000));\n"
			U"v37 = RandomClosed(int64(-9000000000000000000), int64(9000000000000000000));\n"
			U"v38 = RandomClosed(-2.5f, 7.25f);\n"
			U"v39 = RandomClosed(double(-1.5), double(1000.25));\n"
			U"v40 = RandomOpenClosed(uint8(3), uint8(200));\n"
			U"v41 = RandomOpenClosed(uint16(7), uint16(60000));\n"
			U"v42 = RandomOpenClosed(uint32(11), uint32(4000000000));\n"
			U"v43 = RandomOpenClosed(uint64(13), uint64(18000000000000000000));\n"
			U"v44 = RandomOpenClosed(int8(-100), int8(100));\n"
			U"v45 = RandomOpenClosed(int16(-30000), int16(30000));\n"
			U"v46 = RandomOpenClosed(int32(-2000000000), int32(2000000000));\n"
			U"v47 = RandomOpenClosed(int64(-9000000000000000000), int64(9000000000000000000));\n"
			U"v48 = RandomOpenClosed(-2.5f, 7.25f);\n"
			U"v49 = RandomOpenClosed(double(-1.5), double(1000.25));\n"
			U"v50 = RandomClosedOpen(uint8(3), uint8(200));\n"
			U"v51 = RandomClosedOpen(uint16(7), uint16(60000));\n"
			U"v52 = RandomClosedOpen(uint32(11), uint32(4000000000));\n"
			U"v53 = RandomClosedOpen(uint64(13), uint64(18000000000000000000));\n"
			U"v54 = RandomClosedOpen(int8(-100), int8(100));\n"
			U"v55 = RandomClosedOpen(int16(-30000), int16(30000));\n"
			U"v56 = RandomClosedOpen(int32(-2000000000), int32(2000000000));\n"
			U"v57 = RandomClosedOpen(int64(-9000000000000000000), int64(9000000000000000000));\n"
			U"v58 = RandomClosedOpen(-2.5f, 7.25f);\n"
			U"v59 = RandomClosedOpen(double(-1.5), double(1000.25));\n"
			U"v60 = Random();\n"
			U"v61 = RandomBool(0.25);\n"
			U"v62 = RandomUint8();\n"
			U"v63 = RandomUint16();\n"
			U"v64 = RandomUint32();\n"
			U"v65 = RandomUint64();\n"
			U"v66 = RandomInt8();\n"
			U"v67 = RandomInt16();\n"
			U"v68 = RandomInt32();\n"
			U"v69 = RandomInt64();\n"
			U"v70 = Random(d1);\n"
			U"v71 = Random(d1, d2);\n"
			U"v72 = RandomColor();\n"
			U"v73 = RandomColor(pr, pr, pr);\n"
			U"v74 = RandomColorF();\n"
			U"v75 = RandomColorF(vr, vr, vr);\n"
			U"v76 = RandomHSV();\n"
			U"v77 = RandomHSV(vr, vr, vr);\n"
			U"v78 = RandomPoint(pr, pr);\n"
			U"v79 = RandomPoint(rect);\n"
			U"v80 = RandomPoint(640, 640);\n"
			U"v81 = RandomVec2();\n"
			U"v82 = RandomVec2(2.5);\n"
			U"v83 = RandomVec2(2.5, vr);\n"
			U"v84 = RandomVec2(vr, 2.5);\n"
			U"v85 = RandomVec2(vr, vr);\n"
			U"v86 = RandomVec2(2.5, 2.5);\n"
			U"v87 = RandomVec2(line);\n"
			U"v88 = RandomVec2(circle);\n"
			U"v89 = RandomVec2(rectf);\n"
			U"v90 = RandomVec2(tri);\n"
			U"v91 = RandomVec2(quad);\n"
			U"v92 = RandomVec3();\n"
			U"v93 = RandomVec3onUnitSphere();\n"
			U"v94 = RandomVec3insideUnitSphere();\n"
			U"v95 = RandomVec3(2.5);\n"
			U"v96 = RandomVec3(2.5, 2.5, vr);\n"
			U"v97 = RandomVec3(2.5, vr, 2.5);\n"
			U"v98 = RandomVec3(vr, 2.5, 2.5);\n"
			U"v99 = RandomVec3(2.5, vr, vr);\n"
			U"v100 = RandomVec3(vr, 2.5, vr);\n"
			U"v101 = RandomVec3(vr, vr, 2.5);\n"
			U"v102 = RandomVec3(vr, vr, vr);\n"
			U"v103 = RandomVec3(2.5, 2.5, 2.5);\n"
			U"v104 = RandomVec4(vr, vr, vr, vr);\n"
			U"v105 = RandomVec4(2.5, 2.5, 2.5, 2.5);\n"
			U"}\n";

		/// The leading functions that are the engine's own, called from C++ in the same order.
		void AppendEngineDraws(std::string& bytes, const Duration& d1, const Duration& d2)
		{
			// Starts from the seed the script uses itself; the results line up with the globals v0
			// to v71.
			Reseed(42);
			// The casts choose the overload for the type, and with it the number of bytes
			// appended. A block of ten types takes 1 + 2 + 4 + 8 + 1 + 2 + 4 + 8 + 4 + 8 = 42
			// bytes, and the first six blocks cover v0 to v59.
			AppendBytes(bytes, vlk::Random(uint8(3), uint8(200)));
			AppendBytes(bytes, vlk::Random(uint16(7), uint16(60000)));
			AppendBytes(bytes, vlk::Random(uint32(11), uint32(4000000000)));
			AppendBytes(bytes, vlk::Random(uint64(13), uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::Random(int8(-100), int8(100)));
			AppendBytes(bytes, vlk::Random(int16(-30000), int16(30000)));
			AppendBytes(bytes, vlk::Random(int32(-2000000000), int32(2000000000)));
			AppendBytes(bytes, vlk::Random(int64(-9000000000000000000), int64(9000000000000000000)));
			AppendBytes(bytes, vlk::Random(-2.5f, 7.25f));
			AppendBytes(bytes, vlk::Random(double(-1.5), double(1000.25)));
			// The forms with one argument continue the sequence at v10. A call added, dropped or
			// moved here shifts the draws of those after it, so the script needs the same change.
			AppendBytes(bytes, vlk::Random(uint8(250)));
			AppendBytes(bytes, vlk::Random(uint16(65000)));
			AppendBytes(bytes, vlk::Random(uint32(4000000000)));
			AppendBytes(bytes, vlk::Random(uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::Random(int8(120)));
			AppendBytes(bytes, vlk::Random(int16(32000)));
			AppendBytes(bytes, vlk::Random(int32(2000000000)));
			AppendBytes(bytes, vlk::Random(int64(9000000000000000000)));
			AppendBytes(bytes, vlk::Random(7.25f));
			AppendBytes(bytes, vlk::Random(double(1000.25)));
			// Template arguments name the type from here on, where the script relies on its casts
			// or literals; both have to name the same type for the byte counts to agree.
			AppendBytes(bytes, vlk::RandomOpen<uint8>(uint8(3), uint8(200)));
			AppendBytes(bytes, vlk::RandomOpen<uint16>(uint16(7), uint16(60000)));
			AppendBytes(bytes, vlk::RandomOpen<uint32>(uint32(11), uint32(4000000000)));
			AppendBytes(bytes, vlk::RandomOpen<uint64>(uint64(13), uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::RandomOpen<int8>(int8(-100), int8(100)));
			AppendBytes(bytes, vlk::RandomOpen<int16>(int16(-30000), int16(30000)));
			AppendBytes(bytes, vlk::RandomOpen<int32>(int32(-2000000000), int32(2000000000)));
			AppendBytes(bytes, vlk::RandomOpen<int64>(int64(-9000000000000000000), int64(9000000000000000000)));
			AppendBytes(bytes, vlk::RandomOpen<float>(-2.5f, 7.25f));
			AppendBytes(bytes, vlk::RandomOpen<double>(-1.5, 1000.25));
			AppendBytes(bytes, vlk::RandomClosed<uint8>(uint8(3), uint8(200)));
			AppendBytes(bytes, vlk::RandomClosed<uint16>(uint16(7), uint16(60000)));
			AppendBytes(bytes, vlk::RandomClosed<uint32>(uint32(11), uint32(4000000000)));
			AppendBytes(bytes, vlk::RandomClosed<uint64>(uint64(13), uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::RandomClosed<int8>(int8(-100), int8(100)));
			AppendBytes(bytes, vlk::RandomClosed<int16>(int16(-30000), int16(30000)));
			AppendBytes(bytes, vlk::RandomClosed<int32>(int32(-2000000000), int32(2000000000)));
			AppendBytes(bytes, vlk::RandomClosed<int64>(int64(-9000000000000000000), int64(9000000000000000000)));
			AppendBytes(bytes, vlk::RandomClosed<float>(-2.5f, 7.25f));
			AppendBytes(bytes, vlk::RandomClosed<double>(-1.5, 1000.25));
			AppendBytes(bytes, vlk::RandomOpenClosed<uint8>(uint8(3), uint8(200)));
			AppendBytes(bytes, vlk::RandomOpenClosed<uint16>(uint16(7), uint16(60000)));
			AppendBytes(bytes, vlk::RandomOpenClosed<uint32>(uint32(11), uint32(4000000000)));
			AppendBytes(bytes, vlk::RandomOpenClosed<uint64>(uint64(13), uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::RandomOpenClosed<int8>(int8(-100), int8(100)));
			AppendBytes(bytes, vlk::RandomOpenClosed<int16>(int16(-30000), int16(30000)));
			AppendBytes(bytes, vlk::RandomOpenClosed<int32>(int32(-2000000000), int32(2000000000)));
			AppendBytes(bytes, vlk::RandomOpenClosed<int64>(int64(-9000000000000000000), int64(9000000000000000000)));
			AppendBytes(bytes, vlk::RandomOpenClosed<float>(-2.5f, 7.25f));
			AppendBytes(bytes, vlk::RandomOpenClosed<double>(-1.5, 1000.25));
			AppendBytes(bytes, vlk::RandomClosedOpen<uint8>(uint8(3), uint8(200)));
			AppendBytes(bytes, vlk::RandomClosedOpen<uint16>(uint16(7), uint16(60000)));
			AppendBytes(bytes, vlk::RandomClosedOpen<uint32>(uint32(11), uint32(4000000000)));
			AppendBytes(bytes, vlk::RandomClosedOpen<uint64>(uint64(13), uint64(18000000000000000000ULL)));
			AppendBytes(bytes, vlk::RandomClosedOpen<int8>(int8(-100), int8(100)));
			AppendBytes(bytes, vlk::RandomClosedOpen<int16>(int16(-30000), int16(30000)));
			AppendBytes(bytes, vlk::RandomClosedOpen<int32>(int32(-2000000000), int32(2000000000)));
			AppendBytes(bytes, vlk::RandomClosedOpen<int64>(int64(-9000000000000000000), int64(9000000000000000000)));
			AppendBytes(bytes, vlk::RandomClosedOpen<float>(-2.5f, 7.25f));
			AppendBytes(bytes, vlk::RandomClosedOpen<double>(-1.5, 1000.25));
			// The full blocks end after 6 * 42 = 252 bytes, so this double, v60, begins at byte
			// 252 and the bool v61 after it takes one byte.
			AppendBytes(bytes, vlk::Random());
			AppendBytes(bytes, vlk::RandomBool(0.25));
			AppendBytes(bytes, vlk::RandomUint8());
			AppendBytes(bytes, vlk::RandomUint16());
			AppendBytes(bytes, vlk::RandomUint32());
			AppendBytes(bytes, vlk::RandomUint64());
			AppendBytes(bytes, vlk::RandomInt8());
			AppendBytes(bytes, vlk::RandomInt16());
			AppendBytes(bytes, vlk::RandomInt32());
			AppendBytes(bytes, vlk::RandomInt64());
			// The durations are v70 and v71, the last values checked against C++. The globals from
			// v72 on are compared only between script runs.
			AppendBytes(bytes, vlk::Random(d1));
			AppendBytes(bytes, vlk::Random(d1, d2));
		}

		/// The bytes of every global of the dump's module, in declaration order.
		[[nodiscard]] std::string GlobalBytes(AngelScript::asIScriptModule& module)
		{
			AngelScript::asIScriptEngine* engine = module.GetEngine();
			std::string bytes;
			for (AngelScript::asUINT i = 0; i < module.GetGlobalVarCount(); ++i)
			{
				int typeId = 0;
				EXPECT_GE(module.GetGlobalVar(i, nullptr, nullptr, &typeId), 0);
				// Object types such as Vec2 carry bits of the object mask and take their size from
				// the type info; primitives have none of these bits and are sized by the engine
				// directly.
				const int size = (typeId & AngelScript::asTYPEID_MASK_OBJECT)
					? static_cast<int>(engine->GetTypeInfoById(typeId)->GetSize())
					: engine->GetSizeOfPrimitiveType(typeId);
				// Raw memory can be compared only for types that are plain values. A type holding
				// a pointer would add an address here, which may differ from one process to the
				// next.
				bytes.append(static_cast<const char*>(module.GetAddressOfGlobalVar(i)), static_cast<std::size_t>(size));
			}
			return bytes;
		}

		// Used for the script's call and for the C++ draws alike, so v70 and v71 have the same
		// limits on both sides.
		const Duration D1{ 2.5 };
		const Duration D2{ 7.75 };

		/// Runs the dump in this process's engine and returns its bytes.
		[[nodiscard]] std::string ScriptDump()
		{
			Script script = Script::CreateFromCode(DumpScript);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			// The check is repeated as a plain if because the fatal assertions of GoogleTest
			// return void and cannot be used in a function with a result. The empty string then
			// stops the test in the parent.
			if (!script.isCompiled())
			{
				return {};
			}
			// Values are passed in the order of the declaration. The script reseeds before its
			// first draw, so the state the generator is in at this point has no influence.
			const ScriptResult<void> result = script.call<void>(
				U"void dump(const Point&in, const Vec2&in, const Rect&in, const Line&in, const Circle&in, "
				U"const RectF&in, const Triangle&in, const Quad&in, const Duration&in, const Duration&in)",
				Point{ 10, 200 }, Vec2{ -2.5, 7.25 }, Rect{ -5, 3, 40, 17 }, Line{ 1.5, -2.0, 9.25, 4.0 },
				Circle{ 3.0, -4.0, 12.5 }, RectF{ -1.0, 2.0, 30.5, 8.25 },
				Triangle{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 2, 8 } },
				Quad{ Vec2{ 0, 0 }, Vec2{ 6, 1 }, Vec2{ 7, 9 }, Vec2{ -1, 5 } }, D1, D2);
			EXPECT_TRUE(result) << (result ? std::string{} : result.error().toUTF8());
			// The function leads to its module, where the globals still hold their values after
			// the call. Without a function or module the result is empty, which the parent
			// rejects.
			AngelScript::asIScriptFunction* dump = script.getFunction(U"dump");
			return (dump && dump->GetModule()) ? GlobalBytes(*dump->GetModule()) : std::string{};
		}

		/// The same test in a new process of this program, which writes its dump to a file instead.
		[[nodiscard]] std::string ChildDump(const std::string& path)
		{
			// The new entry comes first, and inherited ones with the same start are left out so
			// that the child sees a single value. The strings own the text that the pointers below
			// refer to.
			std::vector<std::string> environment{ std::string{ DumpVariable } + "=" + path };
			for (char** entry = environ; *entry; ++entry)
			{
				if (std::strncmp(*entry, DumpVariable, std::strlen(DumpVariable)) != 0)
				{
					environment.emplace_back(*entry);
				}
			}
			// Filled only after the list is complete: growing the vector may move the strings, and
			// a short string usually keeps its characters inside the string object, so earlier
			// pointers would be left dangling.
			std::vector<char*> envp;
			for (std::string& entry : environment)
			{
				envp.push_back(entry.data());
			}
			envp.push_back(nullptr);
			// Linux resolves this link to the running executable, so the child is the same build
			// whatever the program is called or wherever it was started.
			std::string self = "/proc/self/exe";
			// Has to spell the suite and test name exactly as declared below; after a rename the
			// child would match no test and write no dump.
			std::string filter = "--gtest_filter=RandomDumpTest.EveryFunctionRepeatsAcrossProcessesAndMatchesTheEngine";
			// The arguments are mutable char pointers, hence the named strings instead of
			// literals. The first is the program name, and the null ends the list.
			char* argv[] = { self.data(), filter.data(), nullptr };
			pid_t pid = 0;
			EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
			int status = 0;
			// Waits for the child to end, so its file is complete before it is read and the
			// process is reaped.
			EXPECT_EQ(waitpid(pid, &status, 0), pid);
			// A child killed by a signal has not exited normally. Failed expectations inside the
			// child normally give a nonzero exit code and so show up here too.
			EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0)) << "child status " << status;
			std::ifstream in{ path, std::ios::binary };
			std::stringstream bytes;
			bytes << in.rdbuf();
			return bytes.str();
		}

		class RandomDumpTest : public ScriptEngineTest
		{
		};

		TEST_F(RandomDumpTest, EveryFunctionRepeatsAcrossProcessesAndMatchesTheEngine)
		{
			// Both roles make the dump first; only then does the variable decide what becomes of
			// it.
			const std::string dump = ScriptDump();
			if (const char* path = std::getenv(DumpVariable))
			{
				// The temporary stream is closed at the end of this statement, before the process
				// can exit. Returning next keeps the child from starting children.
				std::ofstream{ path, std::ios::binary } << dump;
				return;
			}
			// Empty dumps from all the processes would compare equal, so they are ruled out first.
			ASSERT_FALSE(dump.empty());
			const std::string folder = ::testing::TempDir();
			const std::string first = ChildDump(folder + "random-dump-1.bin");
			const std::string second = ChildDump(folder + "random-dump-2.bin");
			EXPECT_EQ(first.size(), dump.size());
			EXPECT_TRUE(first == second) << "two processes drew differently";
			EXPECT_TRUE(first == dump) << "a child process and this one drew differently";

			std::string engine;
			AppendEngineDraws(engine, D1, D2);
			// The C++ draws are a leading part of the dump, so they may be shorter; a longer
			// string would make the loop read past the dump's end.
			ASSERT_LE(engine.size(), dump.size());
			for (std::size_t i = 0; i < engine.size(); ++i)
			{
				// Stops at the first difference, which points to the global: byte 50 is offset 50
				// - 42 = 8 in the second block, after 1 + 2 + 4 = 7 bytes, so it lies in the
				// uint64 v13.
				ASSERT_EQ(dump[i], engine[i]) << "byte " << i << " of the engine's own draws";
			}
			// A second dump in this process repeats itself too.
			EXPECT_TRUE(ScriptDump() == dump);
		}
	}
}
