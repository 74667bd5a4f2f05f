// The monitor list and the desktop scaling, read on the main thread over an X connection of the queries' own. The
// list is cached until a display event drops it, so the engine thread's monitor queries (through the call queue)
// cost no round trip to the server; the window's creation and full-screen switch read the same cache.
#include "engine/window/Monitor.hpp"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/DisplayScaling.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/MainThreadQueue.hpp"
// Xlib's macros (None, Status, ...) after the engine's headers.
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace vlk
{
	namespace
	{
		struct OutputInfo
		{
			std::string name;
			Rect crtc;
			Point millimeters;
		};

		// Main thread only: the queries' own X connection and the monitor cache.
		Display* g_display = nullptr;
		bool g_displayTried = false;
		Array<MonitorInfo> g_monitors;
		bool g_monitorsValid = false;

		[[nodiscard]] Display* XConnection()
		{
			if (!g_displayTried)
			{
				g_displayTried = true;
				const char* driver = SDL_GetCurrentVideoDriver();
				if (driver && (std::strcmp(driver, "x11") == 0))
				{
					g_display = XOpenDisplay(nullptr);
				}
			}
			return g_display;
		}

		[[nodiscard]] std::vector<OutputInfo> QueryOutputs(Display* display)
		{
			std::vector<OutputInfo> outputs;
			int eventBase = 0;
			int errorBase = 0;
			if (!display || !XRRQueryExtension(display, &eventBase, &errorBase))
			{
				return outputs;
			}
			XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
			if (!resources)
			{
				return outputs;
			}
			for (int i = 0; i < resources->noutput; ++i)
			{
				XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
				if (!output)
				{
					continue;
				}
				if ((output->connection == RR_Connected) && output->crtc)
				{
					if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc))
					{
						outputs.push_back(OutputInfo{
							std::string(output->name, static_cast<std::size_t>(output->nameLen)),
							Rect{ crtc->x, crtc->y, static_cast<int32>(crtc->width), static_cast<int32>(crtc->height) },
							Point{ static_cast<int32>(output->mm_width), static_cast<int32>(output->mm_height) } });
						XRRFreeCrtcInfo(crtc);
					}
				}
				XRRFreeOutputInfo(output);
			}
			XRRFreeScreenResources(resources);
			return outputs;
		}

		[[nodiscard]] std::string RootResources(Display* display)
		{
			if (!display)
			{
				return {};
			}
			// Read the property each time: the connection's copy (XResourceManagerString) is taken at connect time.
			Atom type = None;
			int format = 0;
			unsigned long count = 0;
			unsigned long after = 0;
			unsigned char* data = nullptr;
			if ((XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
					 &type, &format, &count, &after, &data) != Success) ||
				!data)
			{
				return {};
			}
			std::string text(reinterpret_cast<const char*>(data), count);
			XFree(data);
			return text;
		}

		[[nodiscard]] bool IsInternalPanel(const std::string& output)
		{
			return output.starts_with("eDP") || output.starts_with("LVDS") || output.starts_with("DSI");
		}

		// SDL knows the displays, their usable areas and modes, but not the outputs' connector names or physical
		// sizes: each display is matched to the XRandR output whose CRTC has the same rectangle. A display without a
		// match keeps its index as its id, and a lone display falls back to the X screen's size in millimetres. Every
		// display counts as primary, as every monitor of the one X screen does.
		[[nodiscard]] Array<MonitorInfo> QueryMonitors()
		{
			Array<MonitorInfo> monitors;
			if (!SDL_WasInit(SDL_INIT_VIDEO))
			{
				return monitors;
			}
			const int count = SDL_GetNumVideoDisplays();
			if (count <= 0)
			{
				return monitors;
			}

			Display* display = XConnection();
			const std::vector<OutputInfo> outputs = QueryOutputs(display);
			const double scaling = detail::DpiToScaling(detail::ScalingToDpi(detail::QueryDesktopScaling()));
			const char* displayName = display ? DisplayString(display) : std::getenv("DISPLAY");

			for (int i = 0; i < count; ++i)
			{
				SDL_Rect bounds{};
				if (SDL_GetDisplayBounds(i, &bounds) != 0)
				{
					continue;
				}
				SDL_Rect usable = bounds;
				if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
				{
					usable = bounds;
				}

				MonitorInfo info;
				const char* name = SDL_GetDisplayName(i);
				info.name = TextCodec::DecodeUTF8(name ? name : "");
				info.displayDeviceName = TextCodec::DecodeUTF8(displayName ? displayName : "");
				info.displayRect = Rect{ bounds.x, bounds.y, bounds.w, bounds.h };
				info.workArea = Rect{ usable.x, usable.y, usable.w, usable.h };
				info.displaySize = Point{ bounds.w, bounds.h };
				info.isPrimary = true;
				info.scaling = scaling;

				const OutputInfo* output = nullptr;
				for (const OutputInfo& candidate : outputs)
				{
					if (candidate.crtc == info.displayRect)
					{
						output = &candidate;
						break;
					}
				}
				if (output)
				{
					info.id = TextCodec::DecodeUTF8(output->name);
					if (IsInternalPanel(output->name))
					{
						info.name += U"(Internal Display)";
					}
				}
				else
				{
					info.id = TextCodec::DecodeUTF8(std::to_string(i));
				}

				if (output && (output->millimeters.x > 0) && (output->millimeters.y > 0))
				{
					info.sizeMillimeter = output->millimeters;
				}
				else if (display && (count == 1))
				{
					const int screen = DefaultScreen(display);
					if ((DisplayWidthMM(display, screen) > 0) && (DisplayHeightMM(display, screen) > 0))
					{
						info.sizeMillimeter =
							Point{ DisplayWidthMM(display, screen), DisplayHeightMM(display, screen) };
					}
				}

				SDL_DisplayMode mode{};
				if ((SDL_GetCurrentDisplayMode(i, &mode) == 0) && (mode.refresh_rate > 0))
				{
					info.refreshRate = static_cast<double>(mode.refresh_rate);
				}
				monitors.push_back(std::move(info));
			}
			return monitors;
		}

		[[nodiscard]] Rect WindowBounds()
		{
			if (!detail::EngineAvailable())
			{
				return Rect{ 0, 0, 0, 0 };
			}
			const IVelkorWindow* window = VELKOR_ENGINE(Window);
			return window ? window->getState().bounds : Rect{ 0, 0, 0, 0 };
		}

		[[nodiscard]] std::size_t CurrentIndex(const Array<MonitorInfo>& monitors)
		{
			std::vector<Rect> rects;
			rects.reserve(monitors.size());
			for (const MonitorInfo& monitor : monitors)
			{
				rects.push_back(monitor.displayRect);
			}
			return detail::MostOverlappedIndex(rects, WindowBounds());
		}
	}

	namespace System
	{
		Array<MonitorInfo> EnumActiveMonitors()
		{
			return detail::MainThreadQueue::Get()
				.runFor([] { return detail::CachedMonitors(); })
				.value_or(Array<MonitorInfo>{});
		}

		std::size_t GetCurrentMonitorIndex()
		{
			return CurrentIndex(EnumActiveMonitors());
		}

		MonitorInfo GetCurrentMonitor()
		{
			const Array<MonitorInfo> monitors = EnumActiveMonitors();
			return detail::MonitorAt(monitors, CurrentIndex(monitors));
		}
	}

	namespace detail
	{
		std::size_t MostOverlappedIndex(const std::span<const Rect> displays, const Rect& bounds) noexcept
		{
			std::size_t best = 0;
			int64 bestArea = 0;
			for (std::size_t i = 0; i < displays.size(); ++i)
			{
				const Rect& d = displays[i];
				const int64 left = std::max<int64>(d.x, bounds.x);
				const int64 top = std::max<int64>(d.y, bounds.y);
				const int64 right = std::min<int64>(int64{ d.x } + d.w, int64{ bounds.x } + bounds.w);
				const int64 bottom = std::min<int64>(int64{ d.y } + d.h, int64{ bounds.y } + bounds.h);
				const int64 area = ((right > left) && (bottom > top)) ? (right - left) * (bottom - top) : 0;
				if (area > bestArea)
				{
					bestArea = area;
					best = i;
				}
			}
			return best;
		}

		MonitorInfo MonitorAt(const Array<MonitorInfo>& monitors, const std::size_t index)
		{
			if (monitors.empty())
			{
				throw Error{ U"System::GetCurrentMonitor(): No monitor found" };
			}
			if (index >= monitors.size())
			{
				throw Error{ U"System::GetCurrentMonitor(): Monitor index out of range" };
			}
			return monitors[index];
		}

		Array<MonitorInfo> CachedMonitors()
		{
			if (!g_monitorsValid)
			{
				g_monitors = QueryMonitors();
				// An empty answer is asked again next time: video may come up later.
				g_monitorsValid = !g_monitors.empty();
			}
			return g_monitors;
		}

		void RefreshMonitors()
		{
			g_monitorsValid = false;
		}

		void CloseMonitorConnection() noexcept
		{
			if (g_display)
			{
				XCloseDisplay(g_display);
				g_display = nullptr;
			}
			g_displayTried = false;
			g_monitors.clear();
			g_monitorsValid = false;
		}

		double QueryDesktopScaling()
		{
			return DesktopScaling(std::getenv("GDK_SCALE"), RootResources(XConnection()));
		}
	}
}
