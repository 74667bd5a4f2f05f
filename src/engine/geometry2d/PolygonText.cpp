/*
 * Appends a polygon to a string as nested brackets, the outer ring first and then each hole, so a
 * triangle without holes reads (((0, 0),(1, 0),(0, 1))).
 */
#include <locale>
#include <sstream>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	namespace
	{
		void WriteRing(std::ostringstream& out, const Array<Vec2>& ring)
		{
			out << '(';

			for (size_t i = 0; i < ring.size(); ++i)
			{
				// The stream keeps its default of six significant digits, so 1234.5678 is written
				// as 1234.57.
				out << ((i == 0) ? "(" : ",(") << ring[i].x << ", " << ring[i].y << ')';
			}

			out << ')';
		}
	}

	void FormatValue_Polygon(String& out, const Polygon& polygon)
	{
		// The classic locale keeps the decimal point whatever the global locale says.
		std::ostringstream text;
		text.imbue(std::locale::classic());
		text << '(';
		WriteRing(text, polygon.outer());

		for (const Array<Vec2>& hole : polygon.holes())
		{
			text << ',';
			WriteRing(text, hole);
		}

		text << ')';

		for (const char ch : text.str())
		{
			// Going through unsigned char keeps a byte above 127 from turning into a huge char32
			// where char is signed.
			out.push_back(static_cast<char32>(static_cast<unsigned char>(ch)));
		}
	}
}
