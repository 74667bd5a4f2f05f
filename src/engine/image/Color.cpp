// The colour values' out-of-line parts: the sRGB transfer curve both ways, HSV to and from RGB, colour codes, hashes,
// and the text forms (wide-stream reading and writing, the engine's Format and fmt). Pure functions of their
// arguments, safe from any thread.
#include "engine/image/Color.hpp"
#include "engine/image/ColorText.hpp"
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include "engine/text/Fmt.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Hash.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	namespace
	{
		// The sRGB transfer function of IEC 61966-2-1, with its linear toe. The tests are strict "less than": the
		// thresholds themselves, and NaN, take the pow branch.
		double RemoveCurve(double c) noexcept
		{
			return (c < 0.04045) ? (c / 12.92) : std::pow((c + 0.055) / 1.055, 2.4);
		}

		double ApplyCurve(double c) noexcept
		{
			return (c < 0.0031308) ? (c * 12.92) : (1.055 * std::pow(c, 0.4166666666666667) - 0.055);
		}

		ColorF RemoveCurve(const ColorF& c) noexcept
		{
			return { RemoveCurve(c.r), RemoveCurve(c.g), RemoveCurve(c.b), c.a };
		}

		ColorF ApplyCurve(const ColorF& c) noexcept
		{
			return { ApplyCurve(c.r), ApplyCurve(c.g), ApplyCurve(c.b), c.a };
		}

		struct HSVCandidates
		{
			// Index by sector: which candidate feeds R, G and B.
			static constexpr uint8 Pick[6][3] = { { 3, 2, 0 }, { 1, 3, 0 }, { 0, 3, 2 }, { 0, 1, 3 }, { 2, 0, 3 },
				{ 3, 0, 1 } };

			double p[4];
			uint32 sector;
		};

		// HSV to RGB by Smith's hexcone: the hue picks one of six sectors, and in each sector the three channels are
		// drawn from the same four values (v, and three levels between (1 - s) v and v that depend on the position
		// inside the sector). They are computed once and the sector's row of `Pick` says which feeds R, G and B,
		// instead of the usual six-way switch, so that the byte and the double forms share one path.
		HSVCandidates Candidates(double h, double s, double v) noexcept
		{
			const double q = h / 360.0;
			double x = (q - std::floor(q)) * 6.0;
			// Rounding can give exactly 6 for a tiny negative hue, and a NaN hue gives NaN: both mean sector 0.
			if (not(x >= 0.0 && x < 6.0))
			{
				x = 0.0;
			}
			const uint32 i = static_cast<uint32>(x);
			const double f = x - i;
			return { { (1.0 - s) * v, (1.0 - s * f) * v, (1.0 - (1.0 - f) * s) * v, v }, i };
		}

		Color ToColorWithAlpha(const HSV& hsv, uint8 alpha) noexcept
		{
			const HSVCandidates c = Candidates(hsv.h, hsv.s, hsv.v);
			uint8 bytes[4];
			for (size_t k = 0; k < 4; ++k)
			{
				// s and v outside 0..1 would leave the byte range: saturate instead of narrowing.
				bytes[k] = detail::TruncToByte(c.p[k] * 255.0 + 0.5);
			}
			const auto& pick = HSVCandidates::Pick[c.sector];
			return { bytes[pick[0]], bytes[pick[1]], bytes[pick[2]], alpha };
		}

		ColorF ToColorFWithAlpha(const HSV& hsv, double alpha) noexcept
		{
			const HSVCandidates c = Candidates(hsv.h, hsv.s, hsv.v);
			const auto& pick = HSVCandidates::Pick[c.sector];
			return { c.p[pick[0]], c.p[pick[1]], c.p[pick[2]], alpha };
		}

		// RGB to HSV by Sam Hocevar's swap form: two conditional swaps sort the channels so that r is the largest,
		// and K carries the hue offset of the sector the swaps imply, so one formula serves all six sectors. The
		// 1e-20 terms keep grey (no chroma) and black from dividing by zero, and give hue 0 and saturation 0 there.
		HSV FromRGB(double r, double g, double b, double a) noexcept
		{
			double K = 0.0;
			if (g < b)
			{
				std::swap(g, b);
				K = -360.0;
			}
			if (r < g)
			{
				std::swap(r, g);
				K = -120.0 - K;
			}
			const double chroma = r - ((g < b) ? g : b);
			return { std::abs(K + (g - b) * 60.0 / (chroma + 1e-20)), chroma / (r + 1e-20), r, a };
		}

		uint32 HexDigit(char32_t ch) noexcept
		{
			const uint32 code = static_cast<uint32>(ch);
			return (code & 0xFu) + ((code & 0x40u) ? 9u : 0u);
		}
	}

	uint32 detail::DecodeColorCode(const char32_t* text, const size_t length) noexcept
	{
		uint32 ch[4] = { 0, 0, 0, 255 };
		switch (length)
		{
		case 4:
		case 5:
			for (size_t i = 1; i < length; ++i)
			{
				ch[i - 1] = (HexDigit(text[i]) * 17u) & 0xFFu;
			}
			break;
		case 7:
		case 9:
			for (size_t i = 1; i < length; i += 2)
			{
				ch[i / 2] = ((HexDigit(text[i]) << 4) + HexDigit(text[i + 1])) & 0xFFu;
			}
			break;
		default:
			break;
		}
		return (ch[0] | (ch[1] << 8) | (ch[2] << 16) | (ch[3] << 24));
	}

	Color::Color(const StringView code) noexcept
		: Color{ FromCode(code.data(), code.size()) }
	{}

	String Color::toHex() const
	{
		return Fmt(U"{:0>6X}", (uint32(r) * 65536u + uint32(g) * 256u + uint32(b)));
	}

	ColorF::ColorF(const StringView code) noexcept
		: ColorF{ Color::FromCode(code.data(), code.size()) }
	{}

	ColorF Color::removeSRGBCurve() const noexcept
	{
		return RemoveCurve(ColorF(*this));
	}

	ColorF Color::applySRGBCurve() const noexcept
	{
		return ApplyCurve(ColorF(*this));
	}

	uint64 Color::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(Color));
	}

	ColorF ColorF::removeSRGBCurve() const noexcept
	{
		return RemoveCurve(*this);
	}

	ColorF ColorF::applySRGBCurve() const noexcept
	{
		return ApplyCurve(*this);
	}

	uint64 ColorF::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(ColorF));
	}

	HSV::HSV(const Color color) noexcept
		: HSV{ FromRGB(color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0) }
	{}

	HSV::HSV(const ColorF& color) noexcept
		: HSV{ FromRGB(color.r, color.g, color.b, color.a) }
	{}

	uint64 HSV::hash() const noexcept
	{
		return Hash::FNV1a(this, sizeof(HSV));
	}

	ColorF HSV::removeSRGBCurve() const noexcept
	{
		return RemoveCurve(toColorF());
	}

	ColorF HSV::applySRGBCurve() const noexcept
	{
		return ApplyCurve(toColorF());
	}

	Color HSV::toColor() const noexcept
	{
		return ToColorWithAlpha(*this, detail::ByteRule(a));
	}

	Color HSV::toColor(const uint32 alpha) const noexcept
	{
		return ToColorWithAlpha(*this, uint8(alpha));
	}

	ColorF HSV::toColorF() const noexcept
	{
		return ToColorFWithAlpha(*this, a);
	}

	ColorF HSV::toColorF(const double alpha) const noexcept
	{
		return ToColorFWithAlpha(*this, alpha);
	}

	Color HueToColor(const double hue) noexcept
	{
		return HSV{ hue, 1.0, 1.0 }.toColor(255);
	}

	ColorF HueToColorF(const double hue) noexcept
	{
		return HSV{ hue, 1.0, 1.0 }.toColorF(1.0);
	}

	namespace
	{
		// After the number sign: the rest of the word, decoded with the sign put back in front.
		Color ReadCode(std::wistream& input)
		{
			std::wstring word;
			input >> word;
			std::u32string code(1, U'#');
			for (const wchar_t ch : word)
			{
				code.push_back(static_cast<char32_t>(ch));
			}
			return Color::FromCode(code.data(), code.size());
		}

		template <class Channel>
		bool ReadBracketed(std::wistream& input, Channel (&rgba)[4], const Channel defaultAlpha)
		{
			wchar_t sep{};
			input >> rgba[0] >> sep >> rgba[1] >> sep >> rgba[2] >> sep;
			if (sep == L',')
			{
				input >> rgba[3] >> sep;
			}
			else
			{
				rgba[3] = defaultAlpha;
			}
			return not input.fail();
		}
	}

	std::wistream& operator>>(std::wistream& input, Color& value)
	{
		wchar_t first{};
		if (not(input >> first))
		{
			return input;
		}
		if (first == L'#')
		{
			const Color c = ReadCode(input);
			if (not input.fail())
			{
				value = c;
			}
			return input;
		}
		uint32 rgba[4]{};
		if (ReadBracketed(input, rgba, 255u))
		{
			value = Color(uint8(rgba[0]), uint8(rgba[1]), uint8(rgba[2]), uint8(rgba[3]));
		}
		return input;
	}

	std::wistream& operator>>(std::wistream& input, ColorF& value)
	{
		wchar_t first{};
		if (not(input >> first))
		{
			return input;
		}
		if (first == L'#')
		{
			const Color c = ReadCode(input);
			if (not input.fail())
			{
				value = ColorF(c);
			}
			return input;
		}
		double rgba[4]{};
		if (ReadBracketed(input, rgba, 1.0))
		{
			value = ColorF(rgba[0], rgba[1], rgba[2], rgba[3]);
		}
		return input;
	}

	std::wistream& operator>>(std::wistream& input, HSV& value)
	{
		double hsva[4]{};
		wchar_t sep{};
		for (double& x : hsva)
		{
			input >> sep >> x;
		}
		input >> sep;
		if (not input.fail())
		{
			value = HSV(hsva[0], hsva[1], hsva[2], hsva[3]);
		}
		return input;
	}

	std::wostream& operator<<(std::wostream& output, const Color& value)
	{
		return output << L'(' << uint32(value.r) << L", " << uint32(value.g) << L", " << uint32(value.b) << L", "
					  << uint32(value.a) << L')';
	}
}

namespace vlk
{
	void FormatValueInto(FormatBuffer& buffer, const Color& value)
	{
		String& t = buffer.text;
		t.push_back(U'(');
		AppendInt32(t, value.r);
		t.append(U", ");
		AppendInt32(t, value.g);
		t.append(U", ");
		AppendInt32(t, value.b);
		t.append(U", ");
		AppendInt32(t, value.a);
		t.push_back(U')');
	}

	void FormatValueInto(FormatBuffer& buffer, const ColorF& value)
	{
		FormatValue_Double4(buffer, value.r, value.g, value.b, value.a);
	}

	void FormatValueInto(FormatBuffer& buffer, const HSV& value)
	{
		FormatValue_Double4(buffer, value.h, value.s, value.v, value.a);
	}

	namespace
	{
		FmtContext::iterator FormatFour(
			FmtContext& ctx, const fmt::basic_string_view<char32_t> spec, const double (&v)[4])
		{
			if (spec.size() == 0)
			{
				FormatBuffer buffer;
				FormatValue_Double4(buffer, v[0], v[1], v[2], v[3]);
				return detail::FormatTextWithSpec(ctx, spec, buffer.text);
			}
			String pattern = U"({:";
			pattern.append(StringView{ spec.data(), spec.size() });
			pattern.append(U"}, {:");
			pattern.append(StringView{ spec.data(), spec.size() });
			pattern.append(U"}, {:");
			pattern.append(StringView{ spec.data(), spec.size() });
			pattern.append(U"}, {:");
			pattern.append(StringView{ spec.data(), spec.size() });
			pattern.append(U"})");
			return detail::VFormatToContext(ctx, pattern, fmt::make_format_args<FmtContext>(v[0], v[1], v[2], v[3]));
		}
	}
}

vlk::FmtContext::iterator fmt::formatter<vlk::Color, char32_t>::format(
	const vlk::Color& value, vlk::FmtContext& ctx) const
{
	vlk::FormatBuffer buffer;
	vlk::FormatValueInto(buffer, value);
	return vlk::detail::FormatTextWithSpec(ctx, m_spec, buffer.text);
}

vlk::FmtContext::iterator fmt::formatter<vlk::ColorF, char32_t>::format(
	const vlk::ColorF& value, vlk::FmtContext& ctx) const
{
	return vlk::FormatFour(ctx, m_spec, { value.r, value.g, value.b, value.a });
}

vlk::FmtContext::iterator fmt::formatter<vlk::HSV, char32_t>::format(const vlk::HSV& value, vlk::FmtContext& ctx) const
{
	return vlk::FormatFour(ctx, m_spec, { value.h, value.s, value.v, value.a });
}
