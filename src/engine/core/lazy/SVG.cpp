// librsvg and cairo, for the SVG decoder: opened with the first SVG document. A missing librsvg makes the document
// fail to load.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

// Two libraries stand behind these functions and open independently: the rsvg calls go to
// RSVGLibrary and the cairo calls to CairoLibrary, so one can be open while the other is not.
extern "C"
{
	RsvgHandle* rsvg_handle_new_from_data(const guint8* data, gsize length, GError** error)
	{
		VELKOR_LAZY_FORWARD(lazy::RSVGLibrary, rsvg_handle_new_from_data, nullptr, data, length, error);
	}

	// Set this before asking for a pixel size, since it scales physical units: at 96 dpi a width
	// of 1in gives 96 pixels.
	void rsvg_handle_set_dpi(RsvgHandle* handle, double dpi)
	{
		VELKOR_LAZY_FORWARD(lazy::RSVGLibrary, rsvg_handle_set_dpi, , handle, dpi);
	}

	gboolean rsvg_handle_get_intrinsic_size_in_pixels(RsvgHandle* handle, gdouble* width, gdouble* height)
	{
		VELKOR_LAZY_FORWARD(lazy::RSVGLibrary, rsvg_handle_get_intrinsic_size_in_pixels, FALSE, handle, width, height);
	}

	// Returns nothing, so on the fallback path a caller only sees that its outputs are unchanged;
	// they need starting values.
	void rsvg_handle_get_intrinsic_dimensions(RsvgHandle* handle, gboolean* hasWidth, RsvgLength* width,
		gboolean* hasHeight, RsvgLength* height, gboolean* hasViewBox, RsvgRectangle* viewBox)
	{
		VELKOR_LAZY_FORWARD(lazy::RSVGLibrary, rsvg_handle_get_intrinsic_dimensions, , handle, hasWidth, width,
			hasHeight, height, hasViewBox, viewBox);
	}

	gboolean rsvg_handle_render_document(RsvgHandle* handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error)
	{
		VELKOR_LAZY_FORWARD(lazy::RSVGLibrary, rsvg_handle_render_document, FALSE, handle, cr, viewport, error);
	}

	// Cairo draws straight into data, which must outlive the surface. The stride is in bytes: 100
	// ARGB32 pixels need at least 400.
	cairo_surface_t* cairo_image_surface_create_for_data(
		unsigned char* data, cairo_format_t format, int width, int height, int stride)
	{
		VELKOR_LAZY_FORWARD(
			lazy::CairoLibrary, cairo_image_surface_create_for_data, nullptr, data, format, width, height, stride);
	}

	cairo_t* cairo_create(cairo_surface_t* target)
	{
		VELKOR_LAZY_FORWARD(lazy::CairoLibrary, cairo_create, nullptr, target);
	}

	// The fallback is a status other than CAIRO_STATUS_SUCCESS, so a check after cairo_create also
	// catches a missing cairo.
	cairo_status_t cairo_status(cairo_t* cr)
	{
		VELKOR_LAZY_FORWARD(lazy::CairoLibrary, cairo_status, CAIRO_STATUS_NULL_POINTER, cr);
	}

	void cairo_destroy(cairo_t* cr)
	{
		VELKOR_LAZY_RELEASE(lazy::CairoLibrary, cairo_destroy, cr);
	}

	// Completes pending drawing and lets go of the pixel memory, which may be read or freed from
	// then on.
	void cairo_surface_finish(cairo_surface_t* surface)
	{
		VELKOR_LAZY_RELEASE(lazy::CairoLibrary, cairo_surface_finish, surface);
	}

	void cairo_surface_destroy(cairo_surface_t* surface)
	{
		VELKOR_LAZY_RELEASE(lazy::CairoLibrary, cairo_surface_destroy, surface);
	}
}
