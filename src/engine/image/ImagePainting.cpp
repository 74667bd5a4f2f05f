// Painting one image into another: Image's paint, stamp and overwrite, and the paint forms the tests and the bench
// compare. Nothing here allocates: text rendering paints once per glyph. Paint has an integer form and two vector
// forms picked by the processor's features; they keep destination alpha and agree within one step of each channel.
#include "engine/image/ImagePainting.hpp"
#include <algorithm>
#include <cstring>
#include <immintrin.h>
#include "engine/core/engine/SystemInformation.hpp"
#include "engine/image/Image.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The clipped rectangle of one placement; rows == 0 means nothing to do.
		struct Placement
		{
			const Color* src = nullptr;
			Color* dst = nullptr;
			std::size_t srcStride = 0;
			std::size_t dstStride = 0;
			int64 columns = 0;
			int64 rows = 0;
		};

		[[nodiscard]] Placement Place(const Image& src, Image& dst, const int64 px, const int64 py) noexcept
		{
			Placement p;
			if ((&src == &dst) || src.isEmpty() || dst.isEmpty())
			{
				return p;
			}
			const int64 x0 = std::max<int64>(px, 0);
			const int64 x1 = std::min<int64>(dst.width(), px + src.width());
			const int64 y0 = std::max<int64>(py, 0);
			const int64 y1 = std::min<int64>(dst.height(), py + src.height());
			if ((x1 - x0 <= 0) || (y1 - y0 <= 0))
			{
				return p;
			}
			const int64 sx = (px < 0) ? -px : 0;
			const int64 sy = (py < 0) ? -py : 0;
			p.srcStride = static_cast<std::size_t>(src.width());
			p.dstStride = static_cast<std::size_t>(dst.width());
			p.src = src.data() + static_cast<std::size_t>(sy) * p.srcStride + static_cast<std::size_t>(sx);
			p.dst = dst.data() + static_cast<std::size_t>(y0) * p.dstStride + static_cast<std::size_t>(x0);
			p.columns = (x1 - x0);
			p.rows = (y1 - y0);
			return p;
		}

		/// The four arithmetic cases of a tint, each with its own formula: a white tint drops the product with the
		/// tint, an opaque one the product with its alpha. Each formula divides once, at its end, so that no middle
		/// truncation takes a result a whole step or more from the exact blend.
		enum class Tint : uint8
		{
			/// Exactly (255, 255, 255, 255).
			White,
			/// R = G = B = 255, alpha below 255.
			WhiteTranslucent,
			/// Some channel below 255, alpha below 255.
			ColoredTranslucent,
			/// Some channel below 255, alpha 255.
			ColoredOpaque,
		};

		[[nodiscard]] Tint Classify(const Color k) noexcept
		{
			const bool white = ((k.r == 255) && (k.g == 255) && (k.b == 255));
			if (white)
			{
				return ((k.a == 255) ? Tint::White : Tint::WhiteTranslucent);
			}
			return ((k.a == 255) ? Tint::ColoredOpaque : Tint::ColoredTranslucent);
		}

		template <class Function>
		void ForEachPixel(const Placement& p, Function&& function) noexcept
		{
			const Color* srcRow = p.src;
			Color* dstRow = p.dst;
			for (int64 y = 0; y < p.rows; ++y)
			{
				for (int64 x = 0; x < p.columns; ++x)
				{
					function(srcRow[x], dstRow[x]);
				}
				srcRow += p.srcStride;
				dstRow += p.dstStride;
			}
		}

		// ---- paint, integer form -----------------------------------------------------------------------

		template <Tint Case>
		[[nodiscard]] inline uint8 PaintChannel(
			const uint32 s, const uint32 d, const uint32 k, const uint32 sa, const uint32 w) noexcept
		{
			if constexpr (Case == Tint::White)
			{
				return static_cast<uint8>((sa == 255) ? s : ((d * (255 - sa) + s * sa) / 255));
			}
			else if constexpr (Case == Tint::WhiteTranslucent)
			{
				return static_cast<uint8>((s * w + d * (65025 - w)) / 65025);
			}
			else if constexpr (Case == Tint::ColoredTranslucent)
			{
				// At most 65025 * 255 * 255, within 32 bits.
				return static_cast<uint8>((s * k * w + d * (65025 - w) * 255) / 16581375u);
			}
			else
			{
				return static_cast<uint8>((sa == 255) ? (s * k / 255) : ((k * s * sa + d * (255 - sa) * 255) / 65025));
			}
		}

		template <Tint Case>
		void PaintInteger(const Placement& p, const Color k) noexcept
		{
			ForEachPixel(p, [k](const Color s, Color& d) {
				const uint32 sa = s.a;
				const uint32 w = sa * k.a;
				d.r = PaintChannel<Case>(s.r, d.r, k.r, sa, w);
				d.g = PaintChannel<Case>(s.g, d.g, k.g, sa, w);
				d.b = PaintChannel<Case>(s.b, d.b, k.b, sa, w);
			});
		}

		// ---- paint, vector forms ------------------------------------------------------------------------
		// One pixel per iteration, its four channels in one register. Every integer sum below stays under
		// 2^24, so computing it in single precision is exact; only the final scaling rounds (to nearest, ties
		// to even, as cvtps2dq does under the default rounding mode). Alpha is put back afterwards.

		/// The single-precision numbers nearest to 1/255, 1/65025 and 1/16581375 (IEEE division rounds so).
		constexpr float R1 = 1.0f / 255.0f;
		constexpr float R2 = 1.0f / 65025.0f;
		constexpr float R3 = 1.0f / 16581375.0f;

		[[nodiscard]] inline uint32 Load32(const Color& c) noexcept
		{
			uint32 v;
			std::memcpy(&v, &c, 4);
			return v;
		}

		inline void StoreKeepingAlpha(Color& d, const uint32 rgb) noexcept
		{
			const uint8 alpha = d.a;
			std::memcpy(&d, &rgb, 4);
			d.a = alpha;
		}

		template <Tint Case>
		[[nodiscard]] inline __m128 BlendLanes(
			const __m128 s, const __m128 d, const __m128 k, const float sa, const float ka) noexcept
		{
			if constexpr (Case == Tint::White)
			{
				const __m128 sum = _mm_add_ps(_mm_mul_ps(d, _mm_set1_ps(255.0f - sa)), _mm_mul_ps(s, _mm_set1_ps(sa)));
				return _mm_mul_ps(sum, _mm_set1_ps(R1));
			}
			else if constexpr (Case == Tint::WhiteTranslucent)
			{
				const float w = sa * ka;
				const __m128 sum = _mm_add_ps(_mm_mul_ps(s, _mm_set1_ps(w)), _mm_mul_ps(d, _mm_set1_ps(65025.0f - w)));
				return _mm_mul_ps(sum, _mm_set1_ps(R2));
			}
			else if constexpr (Case == Tint::ColoredTranslucent)
			{
				// Every product and the sum rounded to single precision in this order.
				const float w = sa * ka;
				const __m128 dPart = _mm_mul_ps(_mm_mul_ps(d, _mm_set1_ps(255.0f)), _mm_set1_ps(65025.0f - w));
				const __m128 sPart = _mm_mul_ps(_mm_mul_ps(s, k), _mm_set1_ps(w));
				return _mm_mul_ps(_mm_add_ps(dPart, sPart), _mm_set1_ps(R3));
			}
			else
			{
				const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(k, s), _mm_set1_ps(sa)),
					_mm_mul_ps(_mm_mul_ps(d, _mm_set1_ps(255.0f - sa)), _mm_set1_ps(255.0f)));
				return _mm_mul_ps(sum, _mm_set1_ps(R2));
			}
		}

		// Lambdas do not inherit a function's target, so the vector loops are written out.
		template <Tint Case>
		__attribute__((target("sse4.1"))) void PaintSSE41(const Placement& p, const Color k) noexcept
		{
			const __m128 kf = _mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(Load32(k)))));
			const float ka = k.a;
			const Color* srcRow = p.src;
			Color* dstRow = p.dst;
			for (int64 y = 0; y < p.rows; ++y)
			{
				for (int64 x = 0; x < p.columns; ++x)
				{
					const Color s = srcRow[x];
					Color& d = dstRow[x];
					const __m128 sf =
						_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(Load32(s)))));
					const __m128 df =
						_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(Load32(d)))));
					const __m128i r = _mm_cvtps_epi32(BlendLanes<Case>(sf, df, kf, float(s.a), ka));
					const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(r, r), _mm_setzero_si128());
					StoreKeepingAlpha(d, static_cast<uint32>(_mm_cvtsi128_si32(bytes)));
				}
				srcRow += p.srcStride;
				dstRow += p.dstStride;
			}
		}

		/// Spreads the four bytes of a pixel over four 32-bit lanes, and gathers them back.
		__attribute__((target("ssse3"))) inline __m128i WidenBytes(const uint32 v) noexcept
		{
			const __m128i spread = _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1);
			return _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), spread);
		}

		__attribute__((target("ssse3"))) inline uint32 NarrowLanes(const __m128i lanes) noexcept
		{
			// Saturate first, as the byte store of the SSE4.1 form does.
			const __m128i clamped = _mm_min_epi16(_mm_max_epi16(lanes, _mm_setzero_si128()), _mm_set1_epi32(255));
			const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
			return static_cast<uint32>(_mm_cvtsi128_si32(_mm_shuffle_epi8(clamped, gather)));
		}

		template <Tint Case>
		__attribute__((target("ssse3"))) void PaintSSSE3(const Placement& p, const Color k) noexcept
		{
			const __m128 kf = _mm_cvtepi32_ps(WidenBytes(Load32(k)));
			const float ka = k.a;
			const Color* srcRow = p.src;
			Color* dstRow = p.dst;
			for (int64 y = 0; y < p.rows; ++y)
			{
				for (int64 x = 0; x < p.columns; ++x)
				{
					const Color s = srcRow[x];
					Color& d = dstRow[x];
					const __m128 sf = _mm_cvtepi32_ps(WidenBytes(Load32(s)));
					const __m128 df = _mm_cvtepi32_ps(WidenBytes(Load32(d)));
					const __m128i r = _mm_cvtps_epi32(BlendLanes<Case>(sf, df, kf, float(s.a), ka));
					StoreKeepingAlpha(d, NarrowLanes(r));
				}
				srcRow += p.srcStride;
				dstRow += p.dstStride;
			}
		}

		/// Runs `Form<Case>` for the tint's case, chosen once per call rather than per pixel.
		template <template <Tint> class Form>
		void Dispatch(const Placement& p, const Color k) noexcept
		{
			switch (Classify(k))
			{
			case Tint::White:
				Form<Tint::White>::Run(p, k);
				break;
			case Tint::WhiteTranslucent:
				Form<Tint::WhiteTranslucent>::Run(p, k);
				break;
			case Tint::ColoredTranslucent:
				Form<Tint::ColoredTranslucent>::Run(p, k);
				break;
			case Tint::ColoredOpaque:
				Form<Tint::ColoredOpaque>::Run(p, k);
				break;
			}
		}

		template <Tint Case>
		struct IntegerForm
		{
			static void Run(const Placement& p, const Color k) noexcept { PaintInteger<Case>(p, k); }
		};

		template <Tint Case>
		struct SSE41Form
		{
			static void Run(const Placement& p, const Color k) noexcept { PaintSSE41<Case>(p, k); }
		};

		/// This form keeps the integer arithmetic for the plain white tint.
		template <Tint Case>
		struct SSSE3Form
		{
			static void Run(const Placement& p, const Color k) noexcept
			{
				if constexpr (Case == Tint::White)
				{
					PaintInteger<Case>(p, k);
				}
				else
				{
					PaintSSSE3<Case>(p, k);
				}
			}
		};

		// ---- stamp ----------------------------------------------------------------------------------------

		void Stamp(const Placement& p, const Color k) noexcept
		{
			const Tint tint = Classify(k);
			const uint32 ka = k.a;
			ForEachPixel(p, [tint, k, ka](const Color s, Color& d) {
				const uint32 sa = s.a;
				const uint32 da = d.a;
				if (da == 0)
				{
					// A transparent destination takes the tinted source: blending with the invisible colour
					// of an alpha-0 pixel would darken coloured text.
					d.r = static_cast<uint8>(uint32{ s.r } * k.r / 255);
					d.g = static_cast<uint8>(uint32{ s.g } * k.g / 255);
					d.b = static_cast<uint8>(uint32{ s.b } * k.b / 255);
					d.a = static_cast<uint8>((ka == 255) ? sa : (sa * ka / 255));
					return;
				}
				const uint32 w = sa * ka;
				switch (tint)
				{
				case Tint::White:
					if (sa == 255)
					{
						d = s;
					}
					else
					{
						d.r = static_cast<uint8>((uint32{ d.r } * (255 - sa) + uint32{ s.r } * sa) / 255);
						d.g = static_cast<uint8>((uint32{ d.g } * (255 - sa) + uint32{ s.g } * sa) / 255);
						d.b = static_cast<uint8>((uint32{ d.b } * (255 - sa) + uint32{ s.b } * sa) / 255);
						d.a = static_cast<uint8>(std::max(sa, da));
					}
					break;
				case Tint::WhiteTranslucent:
					d.r = PaintChannel<Tint::WhiteTranslucent>(s.r, d.r, k.r, sa, w);
					d.g = PaintChannel<Tint::WhiteTranslucent>(s.g, d.g, k.g, sa, w);
					d.b = PaintChannel<Tint::WhiteTranslucent>(s.b, d.b, k.b, sa, w);
					d.a = static_cast<uint8>(std::max(w / 255, da));
					break;
				case Tint::ColoredTranslucent:
					d.r = PaintChannel<Tint::ColoredTranslucent>(s.r, d.r, k.r, sa, w);
					d.g = PaintChannel<Tint::ColoredTranslucent>(s.g, d.g, k.g, sa, w);
					d.b = PaintChannel<Tint::ColoredTranslucent>(s.b, d.b, k.b, sa, w);
					d.a = static_cast<uint8>(std::max(w / 255, da));
					break;
				case Tint::ColoredOpaque:
					d.r = PaintChannel<Tint::ColoredOpaque>(s.r, d.r, k.r, sa, w);
					d.g = PaintChannel<Tint::ColoredOpaque>(s.g, d.g, k.g, sa, w);
					d.b = PaintChannel<Tint::ColoredOpaque>(s.b, d.b, k.b, sa, w);
					d.a = static_cast<uint8>(std::max(sa, da));
					break;
				}
			});
		}

		void Overwrite(const Placement& p) noexcept
		{
			const Color* srcRow = p.src;
			Color* dstRow = p.dst;
			for (int64 y = 0; y < p.rows; ++y)
			{
				std::memcpy(dstRow, srcRow, static_cast<std::size_t>(p.columns) * sizeof(Color));
				srcRow += p.srcStride;
				dstRow += p.dstStride;
			}
		}

		[[nodiscard]] int64 CenteredLeft(const Image& image, const int32 x) noexcept
		{
			return (int64{ x } - image.width() / 2);
		}

		[[nodiscard]] int64 CenteredTop(const Image& image, const int32 y) noexcept
		{
			return (int64{ y } - image.height() / 2);
		}

		void StampAt(const Image& src, Image& dst, const int64 x, const int64 y, const Color color) noexcept
		{
			const Placement p = Place(src, dst, x, y);
			if (p.rows != 0)
			{
				Stamp(p, color);
			}
		}

		void OverwriteAt(const Image& src, Image& dst, const int64 x, const int64 y) noexcept
		{
			const Placement p = Place(src, dst, x, y);
			if (p.rows != 0)
			{
				Overwrite(p);
			}
		}
	}

	PaintForm SelectPaintForm() noexcept
	{
		// Bits of the processor record, in its feature order SSE, SSE2, SSE3, SSSE3, SSE4.1, ...
		constexpr uint64 SSSE3Bit = (uint64{ 1 } << 3);
		constexpr uint64 SSE41Bit = (uint64{ 1 } << 4);
		const uint64 features = CPUInfo().features;
		if (features & SSE41Bit)
		{
			return PaintForm::SSE41;
		}
		if (features & SSSE3Bit)
		{
			return PaintForm::SSSE3;
		}
		return PaintForm::Integer;
	}

	void PaintWithForm(
		const PaintForm form, const Image& src, Image& dst, const int64 x, const int64 y, const Color color) noexcept
	{
		const Placement p = Place(src, dst, x, y);
		if (p.rows == 0)
		{
			return;
		}
		switch (form)
		{
		case PaintForm::SSE41:
			Dispatch<SSE41Form>(p, color);
			break;
		case PaintForm::SSSE3:
			Dispatch<SSSE3Form>(p, color);
			break;
		case PaintForm::Integer:
			Dispatch<IntegerForm>(p, color);
			break;
		}
	}
}

namespace vlk
{
	void Image::paint(Image& dst, const Point pos, const Color color) const
	{
		detail::PaintWithForm(detail::SelectPaintForm(), *this, dst, pos.x, pos.y, color);
	}

	void Image::paint(Image& dst, const int32 x, const int32 y, const Color color) const
	{
		detail::PaintWithForm(detail::SelectPaintForm(), *this, dst, x, y, color);
	}

	void Image::paintAt(Image& dst, const Point pos, const Color color) const
	{
		paintAt(dst, pos.x, pos.y, color);
	}

	void Image::paintAt(Image& dst, const int32 x, const int32 y, const Color color) const
	{
		detail::PaintWithForm(detail::SelectPaintForm(), *this, dst, detail::CenteredLeft(*this, x),
			detail::CenteredTop(*this, y), color);
	}

	void Image::stamp(Image& dst, const Point pos, const Color color) const
	{
		detail::StampAt(*this, dst, pos.x, pos.y, color);
	}

	void Image::stamp(Image& dst, const int32 x, const int32 y, const Color color) const
	{
		detail::StampAt(*this, dst, x, y, color);
	}

	void Image::stampAt(Image& dst, const Point pos, const Color color) const
	{
		stampAt(dst, pos.x, pos.y, color);
	}

	void Image::stampAt(Image& dst, const int32 x, const int32 y, const Color color) const
	{
		detail::StampAt(*this, dst, detail::CenteredLeft(*this, x), detail::CenteredTop(*this, y), color);
	}

	void Image::overwrite(Image& dst, const Point pos) const
	{
		detail::OverwriteAt(*this, dst, pos.x, pos.y);
	}

	void Image::overwrite(Image& dst, const int32 x, const int32 y) const
	{
		detail::OverwriteAt(*this, dst, x, y);
	}

	void Image::overwriteAt(Image& dst, const Point pos) const
	{
		overwriteAt(dst, pos.x, pos.y);
	}

	void Image::overwriteAt(Image& dst, const int32 x, const int32 y) const
	{
		detail::OverwriteAt(*this, dst, detail::CenteredLeft(*this, x), detail::CenteredTop(*this, y));
	}
}
