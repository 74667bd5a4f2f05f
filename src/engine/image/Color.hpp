#pragma once
// The engine's three colour values: Color (four bytes, the pixel of images and the texel of RGBA8 textures),
// ColorF (four doubles, what the renderers take) and HSV, with their conversions and colour codes. Included nearly
// everywhere, so it holds no allocation and pulls in no text header. Color's layout, red at the lowest address, is
// the byte order the codecs, the texture uploads and asUint32() rely on; every clamping double-to-byte step goes
// through the one ByteRule, so that the same value gives the same byte on every path.
#include <cmath>
#include <iosfwd>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	struct ColorF;
	struct HSV;
	class String;
	class StringView;

	namespace detail
	{
		/// Double to byte for every clamping conversion: >= 1 gives 255, <= 0 gives 0, else trunc(x * 255 + 0.5).
		/// A NaN fails both tests and gives 0.
		[[nodiscard]] constexpr uint8 ByteRule(double x) noexcept
		{
			if (x >= 1.0)
			{
				return 255;
			}
			if (x > 0.0)
			{
				return static_cast<uint8>(x * 255.0 + 0.5);
			}
			return 0;
		}

		/// trunc(x) saturated to 0..255; a NaN gives 0. Keeps out-of-range doubles from being narrowed to bytes.
		[[nodiscard]] constexpr uint8 TruncToByte(double x) noexcept
		{
			if (x >= 255.0)
			{
				return 255;
			}
			if (x > 0.0)
			{
				return static_cast<uint8>(x);
			}
			return 0;
		}

		/// Decodes a colour code by its length; the first character is not examined.
		[[nodiscard]] uint32 DecodeColorCode(const char32_t* text, size_t length) noexcept;
	}

	/// Four 8-bit channels, red at the lowest address; the pixel type of images.
	struct Color
	{
		using value_type = uint8;

		uint8 r;
		uint8 g;
		uint8 b;
		uint8 a;

		Color() = default;

		constexpr Color(uint8 _r, uint8 _g, uint8 _b, uint8 _a = 255) noexcept
			: r{ _r },
			  g{ _g },
			  b{ _b },
			  a{ _a }
		{}

		explicit constexpr Color(uint8 rgb, uint8 _a = 255) noexcept
			: r{ rgb },
			  g{ rgb },
			  b{ rgb },
			  a{ _a }
		{}

		constexpr Color(Color rgb, uint8 _a) noexcept
			: r{ rgb.r },
			  g{ rgb.g },
			  b{ rgb.b },
			  a{ _a }
		{}

		constexpr Color(const ColorF& color) noexcept;

		constexpr Color(const ColorF& rgb, uint8 _a) noexcept;

		Color(const HSV& hsv) noexcept;

		Color(const HSV& hsv, uint8 _a) noexcept;

		/// A colour code: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; any other length gives opaque black.
		explicit Color(StringView code) noexcept;

		[[nodiscard]] constexpr Color operator~() const noexcept
		{
			return { uint8(255 - r), uint8(255 - g), uint8(255 - b), a };
		}

		[[nodiscard]] friend constexpr bool operator==(const Color& x, const Color& y) noexcept
		{
			return (x.asUint32() == y.asUint32());
		}

		[[nodiscard]] constexpr Color withR(uint32 v) const noexcept { return { uint8(v), g, b, a }; }
		[[nodiscard]] constexpr Color withG(uint32 v) const noexcept { return { r, uint8(v), b, a }; }
		[[nodiscard]] constexpr Color withB(uint32 v) const noexcept { return { r, g, uint8(v), a }; }
		[[nodiscard]] constexpr Color withA(uint32 v) const noexcept { return { r, g, b, uint8(v) }; }

		constexpr Color& setR(uint32 v) noexcept
		{
			r = uint8(v);
			return *this;
		}
		constexpr Color& setG(uint32 v) noexcept
		{
			g = uint8(v);
			return *this;
		}
		constexpr Color& setB(uint32 v) noexcept
		{
			b = uint8(v);
			return *this;
		}
		constexpr Color& setA(uint32 v) noexcept
		{
			a = uint8(v);
			return *this;
		}

		constexpr Color& setRGB(uint32 rgb) noexcept
		{
			r = g = b = uint8(rgb);
			return *this;
		}
		constexpr Color& setRGB(uint32 _r, uint32 _g, uint32 _b) noexcept
		{
			r = uint8(_r);
			g = uint8(_g);
			b = uint8(_b);
			return *this;
		}

		constexpr Color& set(uint32 rgb, uint32 _a = 255) noexcept
		{
			setRGB(rgb);
			a = uint8(_a);
			return *this;
		}
		constexpr Color& set(uint32 _r, uint32 _g, uint32 _b, uint32 _a = 255) noexcept
		{
			setRGB(_r, _g, _b);
			a = uint8(_a);
			return *this;
		}
		constexpr Color& set(Color color) noexcept { return (*this = color); }

		[[nodiscard]] constexpr uint8 grayscale0_255() const noexcept
		{
			return static_cast<uint8>(g * 0.587 + r * 0.299 + b * 0.114);
		}

		[[nodiscard]] constexpr double grayscale() const noexcept
		{
			return (g * 0.0023019607843137255 + r * 0.001172549019607843 + b * 0.0004470588235294118);
		}

		[[nodiscard]] constexpr uint8 minRGBComponent() const noexcept { return Min(Min(r, g), b); }
		[[nodiscard]] constexpr uint8 maxRGBComponent() const noexcept { return Max(Max(r, g), b); }
		[[nodiscard]] constexpr uint8 minComponent() const noexcept { return Min(minRGBComponent(), a); }
		[[nodiscard]] constexpr uint8 maxComponent() const noexcept { return Max(maxRGBComponent(), a); }

		/// r | g << 8 | b << 16 | a << 24: the four bytes read as one little-endian word.
		[[nodiscard]] constexpr uint32 asUint32() const noexcept
		{
			return (uint32(r) | (uint32(g) << 8) | (uint32(b) << 16) | (uint32(a) << 24));
		}

		/// Per channel, alpha included, trunc(c + (other.c - c) * t); t is not clamped, the result saturates.
		[[nodiscard]] constexpr Color lerp(Color other, double t) const noexcept
		{
			return { LerpChannel(r, other.r, t), LerpChannel(g, other.g, t), LerpChannel(b, other.b, t),
				LerpChannel(a, other.a, t) };
		}

		/// g <= 0 gives black with the alpha kept.
		[[nodiscard]] Color gamma(double gamma) const noexcept
		{
			if (gamma <= 0.0)
			{
				return { 0, 0, 0, a };
			}
			const double e = 1.0 / gamma;
			return { detail::TruncToByte(std::pow(r / 255.0, e) * 255.0),
				detail::TruncToByte(std::pow(g / 255.0, e) * 255.0),
				detail::TruncToByte(std::pow(b / 255.0, e) * 255.0), a };
		}

		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		[[nodiscard]] ColorF applySRGBCurve() const noexcept;

		/// Six upper-case hexadecimal digits RRGGBB (no alpha).
		[[nodiscard]] String toHex() const;

		/// 64-bit FNV-1a over the four bytes.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] static constexpr Color Zero() noexcept { return { 0, 0, 0, 0 }; }

		[[nodiscard]] static constexpr uint8 ToUint8(float x) noexcept { return detail::ByteRule(double(x)); }
		[[nodiscard]] static constexpr uint8 ToUint8(double x) noexcept { return detail::ByteRule(x); }

		/// Red from the most significant byte.
		[[nodiscard]] static constexpr Color FromRGBA(uint32 v) noexcept
		{
			return { uint8(v >> 24), uint8((v >> 16) & 0xFF), uint8((v >> 8) & 0xFF), uint8(v & 0xFF) };
		}

		/// Red from the least significant byte (the layout of asUint32()).
		[[nodiscard]] static constexpr Color FromABGR(uint32 v) noexcept
		{
			return { uint8(v & 0xFF), uint8((v >> 8) & 0xFF), uint8((v >> 16) & 0xFF), uint8(v >> 24) };
		}

		[[nodiscard]] static constexpr Color Alpha(uint32 _a) noexcept { return { 255, 255, 255, uint8(_a) }; }

		[[nodiscard]] static constexpr Color ToColor(float x) noexcept { return ToColor(double(x)); }
		[[nodiscard]] static constexpr Color ToColor(double x) noexcept
		{
			if (x >= 1.0)
			{
				return { 255, 255, 255, 255 };
			}
			const uint8 y = (x <= 0.0) ? uint8(0) : static_cast<uint8>(x * 255.0 + 0.5);
			return { y, y, y, 255 };
		}

		/// The colour of a colour code ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"); other lengths give opaque black.
		[[nodiscard]] static Color FromCode(const char32_t* text, size_t length) noexcept
		{
			return FromABGR(detail::DecodeColorCode(text, length));
		}

	private:
		static constexpr uint8 Min(uint8 x, uint8 y) noexcept { return (y < x) ? y : x; }
		static constexpr uint8 Max(uint8 x, uint8 y) noexcept { return (x < y) ? y : x; }

		static constexpr uint8 LerpChannel(uint8 from, uint8 to, double t) noexcept
		{
			return detail::TruncToByte(from + double(int32(to) - int32(from)) * t);
		}
	};

	static_assert(sizeof(Color) == 4);

	/// Four doubles; nothing clamps until the conversion to Color.
	struct ColorF
	{
		using value_type = double;

		double r;
		double g;
		double b;
		double a;

		ColorF() = default;

		constexpr ColorF(double _r, double _g, double _b, double _a = 1.0) noexcept
			: r{ _r },
			  g{ _g },
			  b{ _b },
			  a{ _a }
		{}

		explicit constexpr ColorF(double rgb, double _a = 1.0) noexcept
			: r{ rgb },
			  g{ rgb },
			  b{ rgb },
			  a{ _a }
		{}

		constexpr ColorF(const ColorF& rgb, double _a) noexcept
			: r{ rgb.r },
			  g{ rgb.g },
			  b{ rgb.b },
			  a{ _a }
		{}

		explicit constexpr ColorF(const Vec3& rgb, double _a = 1.0) noexcept
			: r{ rgb.x },
			  g{ rgb.y },
			  b{ rgb.z },
			  a{ _a }
		{}

		explicit constexpr ColorF(const Vec4& rgba) noexcept
			: r{ rgba.x },
			  g{ rgba.y },
			  b{ rgba.z },
			  a{ rgba.w }
		{}

		constexpr ColorF(Color color) noexcept
			: r{ color.r / 255.0 },
			  g{ color.g / 255.0 },
			  b{ color.b / 255.0 },
			  a{ color.a / 255.0 }
		{}

		constexpr ColorF(Color rgb, double _a) noexcept
			: r{ rgb.r / 255.0 },
			  g{ rgb.g / 255.0 },
			  b{ rgb.b / 255.0 },
			  a{ _a }
		{}

		ColorF(const HSV& hsv) noexcept;

		ColorF(const HSV& hsv, double _a) noexcept;

		/// A colour code, each byte / 255.
		explicit ColorF(StringView code) noexcept;

		/// Component i (0 r, 1 g, 2 b, 3 a); any other index gives 0.
		[[nodiscard]] constexpr double elem(size_t index) const noexcept
		{
			switch (index)
			{
			case 0:
				return r;
			case 1:
				return g;
			case 2:
				return b;
			case 3:
				return a;
			default:
				return 0.0;
			}
		}

		// R, G, B only; the left operand's alpha is kept.
		[[nodiscard]] constexpr ColorF operator+(const ColorF& o) const noexcept
		{
			return { r + o.r, g + o.g, b + o.b, a };
		}
		[[nodiscard]] constexpr ColorF operator-(const ColorF& o) const noexcept
		{
			return { r - o.r, g - o.g, b - o.b, a };
		}
		[[nodiscard]] constexpr ColorF operator*(double s) const noexcept { return { r * s, g * s, b * s, a }; }
		[[nodiscard]] friend constexpr ColorF operator*(double s, const ColorF& c) noexcept { return c * s; }

		/// All four components, alpha included.
		[[nodiscard]] constexpr ColorF operator*(const ColorF& o) const noexcept
		{
			return { r * o.r, g * o.g, b * o.b, a * o.a };
		}

		constexpr ColorF& operator+=(const ColorF& o) noexcept { return (*this = *this + o); }
		constexpr ColorF& operator-=(const ColorF& o) noexcept { return (*this = *this - o); }
		constexpr ColorF& operator*=(double s) noexcept { return (*this = *this * s); }
		constexpr ColorF& operator*=(const ColorF& o) noexcept { return (*this = *this * o); }

		[[nodiscard]] friend constexpr bool operator==(const ColorF& x, const ColorF& y) noexcept
		{
			return (x.r == y.r) && (x.g == y.g) && (x.b == y.b) && (x.a == y.a);
		}

		[[nodiscard]] constexpr ColorF withR(double v) const noexcept { return { v, g, b, a }; }
		[[nodiscard]] constexpr ColorF withG(double v) const noexcept { return { r, v, b, a }; }
		[[nodiscard]] constexpr ColorF withB(double v) const noexcept { return { r, g, v, a }; }
		[[nodiscard]] constexpr ColorF withA(double v) const noexcept { return { r, g, b, v }; }

		constexpr ColorF& setR(double v) noexcept
		{
			r = v;
			return *this;
		}
		constexpr ColorF& setG(double v) noexcept
		{
			g = v;
			return *this;
		}
		constexpr ColorF& setB(double v) noexcept
		{
			b = v;
			return *this;
		}
		constexpr ColorF& setA(double v) noexcept
		{
			a = v;
			return *this;
		}

		constexpr ColorF& setRGB(double rgb) noexcept
		{
			r = g = b = rgb;
			return *this;
		}
		constexpr ColorF& setRGB(double _r, double _g, double _b) noexcept
		{
			r = _r;
			g = _g;
			b = _b;
			return *this;
		}

		constexpr ColorF& set(double rgb, double _a = 1.0) noexcept
		{
			setRGB(rgb);
			a = _a;
			return *this;
		}
		constexpr ColorF& set(double _r, double _g, double _b, double _a = 1.0) noexcept
		{
			setRGB(_r, _g, _b);
			a = _a;
			return *this;
		}
		constexpr ColorF& set(const ColorF& color) noexcept { return (*this = color); }

		[[nodiscard]] constexpr double grayscale() const noexcept { return (g * 0.587 + r * 0.299 + b * 0.114); }

		[[nodiscard]] constexpr double minRGBComponent() const noexcept { return Min(Min(r, g), b); }
		[[nodiscard]] constexpr double maxRGBComponent() const noexcept { return Max(Max(r, g), b); }
		[[nodiscard]] constexpr double minComponent() const noexcept { return Min(minRGBComponent(), a); }
		[[nodiscard]] constexpr double maxComponent() const noexcept { return Max(maxRGBComponent(), a); }

		[[nodiscard]] constexpr ColorF lerp(const ColorF& o, double t) const noexcept
		{
			return { r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t };
		}

		[[nodiscard]] ColorF gamma(double gamma) const noexcept
		{
			if (gamma <= 0.0)
			{
				return { 0.0, 0.0, 0.0, a };
			}
			const double e = 1.0 / gamma;
			return { std::pow(r, e), std::pow(g, e), std::pow(b, e), a };
		}

		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		[[nodiscard]] ColorF applySRGBCurve() const noexcept;

		/// 64-bit FNV-1a over the 32 bytes of the four doubles.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Color toColor() const noexcept { return Color(*this); }

		/// Each channel rounded to the nearest float: the form in which colours reach the renderer.
		[[nodiscard]] constexpr Float4 toFloat4() const noexcept
		{
			return { static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a) };
		}

		[[nodiscard]] constexpr Vec4 toVec4() const noexcept { return { r, g, b, a }; }

		[[nodiscard]] constexpr Vec2 rg() const noexcept { return { r, g }; }
		[[nodiscard]] constexpr Vec2 gb() const noexcept { return { g, b }; }
		[[nodiscard]] constexpr Vec2 ba() const noexcept { return { b, a }; }

		[[nodiscard]] constexpr Vec3 rgb() const noexcept { return { r, g, b }; }
		[[nodiscard]] constexpr Vec3 gba() const noexcept { return { g, b, a }; }
		[[nodiscard]] constexpr Vec3 bgr() const noexcept { return { b, g, r }; }

		[[nodiscard]] constexpr Vec4 rgba() const noexcept { return { r, g, b, a }; }
		[[nodiscard]] constexpr Vec4 rgb0() const noexcept { return { r, g, b, 0.0 }; }
		[[nodiscard]] constexpr Vec4 rgb1() const noexcept { return { r, g, b, 1.0 }; }
		[[nodiscard]] constexpr Vec4 argb() const noexcept { return { a, r, g, b }; }
		[[nodiscard]] constexpr Vec4 abgr() const noexcept { return { a, b, g, r }; }

		[[nodiscard]] static constexpr ColorF Zero() noexcept { return { 0.0, 0.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr ColorF One() noexcept { return { 1.0, 1.0, 1.0, 1.0 }; }
		[[nodiscard]] static constexpr ColorF AlphaF(double _a) noexcept { return { 1.0, 1.0, 1.0, _a }; }
		[[nodiscard]] static constexpr ColorF Transparency(double t) noexcept { return { 1.0, 1.0, 1.0, 1.0 - t }; }

		/// The colour code's bytes divided by 255.
		[[nodiscard]] static ColorF FromCode(const char32_t* text, size_t length) noexcept
		{
			return ColorF(Color::FromCode(text, length));
		}

	private:
		static constexpr double Min(double x, double y) noexcept { return (y < x) ? y : x; }
		static constexpr double Max(double x, double y) noexcept { return (x < y) ? y : x; }
	};

	/// Hue in degrees (reduced only when converted), saturation, value and alpha.
	struct HSV
	{
		using value_type = double;

		double h = 0.0;
		double s = 0.0;
		double v = 0.0;
		double a = 1.0;

		constexpr HSV() noexcept = default;

		/// A fully saturated, full-value hue.
		explicit constexpr HSV(double _h, double _a = 1.0) noexcept
			: h{ _h },
			  s{ 1.0 },
			  v{ 1.0 },
			  a{ _a }
		{}

		constexpr HSV(double _h, double _s, double _v, double _a = 1.0) noexcept
			: h{ _h },
			  s{ _s },
			  v{ _v },
			  a{ _a }
		{}

		constexpr HSV(const HSV& hsv, double _a) noexcept
			: h{ hsv.h },
			  s{ hsv.s },
			  v{ hsv.v },
			  a{ _a }
		{}

		HSV(Color color) noexcept;

		HSV(const ColorF& color) noexcept;

		/// Component i (0 h, 1 s, 2 v, 3 a); any other index gives 0.
		[[nodiscard]] constexpr double elem(size_t index) const noexcept
		{
			switch (index)
			{
			case 0:
				return h;
			case 1:
				return s;
			case 2:
				return v;
			case 3:
				return a;
			default:
				return 0.0;
			}
		}

		/// Component-wise; the hue is neither wrapped nor clamped, s and v are clamped to 0..1, the left alpha kept.
		[[nodiscard]] constexpr HSV operator+(const HSV& o) const noexcept
		{
			return { h + o.h, Clamp01(s + o.s), Clamp01(v + o.v), a };
		}
		[[nodiscard]] constexpr HSV operator-(const HSV& o) const noexcept
		{
			return { h - o.h, Clamp01(s - o.s), Clamp01(v - o.v), a };
		}

		[[nodiscard]] friend constexpr bool operator==(const HSV& x, const HSV& y) noexcept
		{
			return (x.h == y.h) && (x.s == y.s) && (x.v == y.v) && (x.a == y.a);
		}

		[[nodiscard]] constexpr HSV withH(double x) const noexcept { return { x, s, v, a }; }
		[[nodiscard]] constexpr HSV withS(double x) const noexcept { return { h, x, v, a }; }
		[[nodiscard]] constexpr HSV withV(double x) const noexcept { return { h, s, x, a }; }
		[[nodiscard]] constexpr HSV withA(double x) const noexcept { return { h, s, v, x }; }

		constexpr HSV& setH(double x) noexcept
		{
			h = x;
			return *this;
		}
		constexpr HSV& setS(double x) noexcept
		{
			s = x;
			return *this;
		}
		constexpr HSV& setV(double x) noexcept
		{
			v = x;
			return *this;
		}
		constexpr HSV& setA(double x) noexcept
		{
			a = x;
			return *this;
		}

		constexpr HSV& setHSV(double _h, double _s, double _v) noexcept
		{
			h = _h;
			s = _s;
			v = _v;
			return *this;
		}

		constexpr HSV& set(double _h, double _s, double _v, double _a = 1.0) noexcept
		{
			setHSV(_h, _s, _v);
			a = _a;
			return *this;
		}

		constexpr HSV& set(const HSV& hsv) noexcept { return (*this = hsv); }

		/// Component-wise on all four; no hue wrap.
		[[nodiscard]] constexpr HSV lerp(const HSV& o, double t) const noexcept
		{
			return { h + (o.h - h) * t, s + (o.s - s) * t, v + (o.v - v) * t, a + (o.a - a) * t };
		}

		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		[[nodiscard]] ColorF applySRGBCurve() const noexcept;

		[[nodiscard]] Color toColor() const noexcept;

		/// Alpha from the low byte of a.
		[[nodiscard]] Color toColor(uint32 alpha) const noexcept;

		[[nodiscard]] ColorF toColorF() const noexcept;

		[[nodiscard]] ColorF toColorF(double alpha) const noexcept;

		[[nodiscard]] constexpr Vec3 hsv() const noexcept { return { h, s, v }; }

		[[nodiscard]] constexpr Vec4 hsva() const noexcept { return { h, s, v, a }; }

		[[nodiscard]] static constexpr HSV Zero() noexcept { return { 0.0, 0.0, 0.0, 0.0 }; }

	private:
		static constexpr double Clamp01(double x) noexcept { return (x < 0.0) ? 0.0 : ((1.0 < x) ? 1.0 : x); }
	};

	/// The fully saturated, full-value colour of a hue, opaque.
	[[nodiscard]] Color HueToColor(double hue) noexcept;

	[[nodiscard]] ColorF HueToColorF(double hue) noexcept;

	inline constexpr Color::Color(const ColorF& color) noexcept
		: r{ detail::ByteRule(color.r) },
		  g{ detail::ByteRule(color.g) },
		  b{ detail::ByteRule(color.b) },
		  a{ detail::ByteRule(color.a) }
	{}

	inline constexpr Color::Color(const ColorF& rgb, uint8 _a) noexcept
		: r{ detail::ByteRule(rgb.r) },
		  g{ detail::ByteRule(rgb.g) },
		  b{ detail::ByteRule(rgb.b) },
		  a{ _a }
	{}

	inline Color::Color(const HSV& hsv) noexcept
		: Color{ hsv.toColor() }
	{}

	inline Color::Color(const HSV& hsv, uint8 _a) noexcept
		: Color{ hsv.toColor(_a) }
	{}

	inline ColorF::ColorF(const HSV& hsv) noexcept
		: ColorF{ hsv.toColorF() }
	{}

	inline ColorF::ColorF(const HSV& hsv, double _a) noexcept
		: ColorF{ hsv.toColorF(_a) }
	{}

	// Reading from a wide text stream: "(r, g, b)", "(r, g, b, a)" or "#code" for Color and ColorF; "(h, s, v, a)" for HSV.
	std::wistream& operator>>(std::wistream& input, Color& value);
	std::wistream& operator>>(std::wistream& input, ColorF& value);
	std::wistream& operator>>(std::wistream& input, HSV& value);

	std::wostream& operator<<(std::wostream& output, const Color& value);
}
