// The wrappers of the basic vocabulary: the yes/no options' stored values, the generic numeric functions, the named
// arguments of Arg, char32's operators (object last) and the character classes, the floating-point tests and the bit
// casts.
#include <angelscript.h>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cwctype>
#include <locale.h>
#include <new>
#include <type_traits>
#include <wctype.h>
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The stored true and false of every option namespace, padded: the library reads values in whole words.
		alignas(8) const bool g_yes[8] = { true };
		alignas(8) const bool g_no[8] = { false };

		template <class Type>
		[[nodiscard]] Type Max(const Type a, const Type b) noexcept
		{
			return (a < b) ? b : a;
		}

		template <class Type>
		[[nodiscard]] Type Min(const Type a, const Type b) noexcept
		{
			return (b < a) ? b : a;
		}

		/// The lower bound first: with lo above hi a value below lo gives lo.
		template <class Type>
		[[nodiscard]] Type Clamp(const Type v, const Type lo, const Type hi) noexcept
		{
			if (v < lo)
			{
				return lo;
			}
			if (hi < v)
			{
				return hi;
			}
			return v;
		}

		template <class Type>
		[[nodiscard]] bool InRange(const Type v, const Type lo, const Type hi) noexcept
		{
			return (lo <= v) && (v <= hi);
		}

		template <class Type>
		[[nodiscard]] bool InOpenRange(const Type v, const Type lo, const Type hi) noexcept
		{
			return (lo < v) && (v < hi);
		}

		/// In the type's width: the most negative integer stays itself, -0.0 stays -0.0.
		template <class Type>
		[[nodiscard]] Type Abs(const Type x) noexcept
		{
			if constexpr (std::is_integral_v<Type>)
			{
				using Unsigned = std::make_unsigned_t<Type>;
				return (x < 0) ? static_cast<Type>(static_cast<Unsigned>(0u - static_cast<Unsigned>(x))) : x;
			}
			else
			{
				return (x < 0) ? -x : x;
			}
		}

		/// The distance in the type's width: signed values further apart than the type's maximum wrap.
		template <class Type>
		[[nodiscard]] Type AbsDiff(const Type a, const Type b) noexcept
		{
			if constexpr (std::is_integral_v<Type>)
			{
				using Unsigned = std::make_unsigned_t<Type>;
				const auto ua = static_cast<Unsigned>(a);
				const auto ub = static_cast<Unsigned>(b);
				return static_cast<Type>(static_cast<Unsigned>((b < a) ? (ua - ub) : (ub - ua)));
			}
			else
			{
				return Abs<Type>(a - b);
			}
		}

		template <class Type>
		[[nodiscard]] bool IsOdd(const Type x) noexcept
		{
			return (x & 1) != 0;
		}

		template <class Type>
		[[nodiscard]] bool IsEven(const Type x) noexcept
		{
			return (x & 1) == 0;
		}

		template <class Type>
		void Swap(Type& a, Type& b) noexcept
		{
			const Type t = a;
			a = b;
			b = t;
		}

		// ---- char32 (object last) ----

		uint32 CharToUint(const char32* self) noexcept { return static_cast<uint32>(*self); }

		char32& CharAssign(const uint32 n, char32* self) noexcept
		{
			*self = static_cast<char32>(n);
			return *self;
		}

		char32 CharAdd(const uint32 n, const char32* self) noexcept
		{
			return static_cast<char32>(static_cast<uint32>(*self) + n);
		}

		char32 CharSub(const uint32 n, const char32* self) noexcept
		{
			return static_cast<char32>(static_cast<uint32>(*self) - n);
		}

		char32& CharAddAssign(const uint32 n, char32* self) noexcept
		{
			*self = CharAdd(n, self);
			return *self;
		}

		char32& CharSubAssign(const uint32 n, char32* self) noexcept
		{
			*self = CharSub(n, self);
			return *self;
		}

		bool CharEquals(const char32 other, const char32* self) noexcept { return *self == other; }

		int32 CharCompare(const char32 other, const char32* self) noexcept
		{
			return (*self == other) ? 0 : ((*self < other) ? -1 : 1);
		}

		// ---- character classes (ASCII rules) ----

		bool IsASCII(const uint32 c) noexcept { return c < 128; }

		bool IsDigit(const uint32 c) noexcept { return (c >= '0') && (c <= '9'); }

		bool IsLower(const uint32 c) noexcept { return (c >= 'a') && (c <= 'z'); }

		bool IsUpper(const uint32 c) noexcept { return (c >= 'A') && (c <= 'Z'); }

		char32 ToLower(const uint32 c) noexcept { return static_cast<char32>(IsUpper(c) ? (c + 32) : c); }

		char32 ToUpper(const uint32 c) noexcept { return static_cast<char32>(IsLower(c) ? (c - 32) : c); }

		bool IsAlpha(const uint32 c) noexcept { return IsLower(c) || IsUpper(c); }

		bool IsAlnum(const uint32 c) noexcept { return IsDigit(c) || IsAlpha(c); }

		bool IsXdigit(const uint32 c) noexcept
		{
			return IsDigit(c) || ((c >= 'A') && (c <= 'F')) || ((c >= 'a') && (c <= 'f'));
		}

		bool IsControl(const uint32 c) noexcept { return (c < 32) || ((c >= 127) && (c <= 159)); }

		bool IsBlank(const uint32 c) noexcept { return (c == 9) || (c == 32) || (c == 0x3000); }

		bool IsSpace(const uint32 c) noexcept { return ((c >= 9) && (c <= 13)) || (c == 32) || (c == 0x3000); }

		/// The C library's printable class in the C.UTF-8 locale (the "C" locale calls everything beyond ASCII
		/// unprintable), one locale object for the process; from 0xFFFF on everything is printable.
		bool IsPrint(const uint32 c) noexcept
		{
			if (c >= 0xFFFF)
			{
				return true;
			}
			static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
			const auto wide = static_cast<wint_t>(c);
			return (utf8 ? iswprint_l(wide, utf8) : std::iswprint(wide)) != 0;
		}

		int32 CaseInsensitiveCompare(const uint32 a, const uint32 b) noexcept
		{
			const uint32 x = (IsAlpha(a) && IsAlpha(b)) ? static_cast<uint32>(ToLower(a)) : a;
			const uint32 y = (IsAlpha(a) && IsAlpha(b)) ? static_cast<uint32>(ToLower(b)) : b;
			return (x == y) ? 0 : ((x < y) ? -1 : 1);
		}

		bool CaseInsensitiveEquals(const uint32 a, const uint32 b) noexcept
		{
			return static_cast<uint32>(ToLower(a)) == static_cast<uint32>(ToLower(b));
		}

		// ---- floating point ----

		template <class Type>
		bool IsNaN(const Type x) noexcept
		{
			return x != x;
		}

		template <class Type>
		bool IsFinite(const Type x) noexcept
		{
			return std::isfinite(x);
		}

		template <class Type>
		bool IsInfinity(const Type x) noexcept
		{
			return std::isinf(x);
		}

		uint32 AsUint32(const float f) noexcept { return std::bit_cast<uint32>(f); }

		uint64 AsUint64(const double d) noexcept { return std::bit_cast<uint64>(d); }

		/// The constants Arg::topLeft, Arg::center and Arg::sampleRate.
		alignas(8) const unsigned char g_argTags[8] = {};

		// ---- Arg ----

		template <class Value>
		void ZeroConstruct(Value* self) noexcept
		{
			new (self) Value{};
		}
	}
}

#include "basic.inc"
#include "floatbits.inc"
