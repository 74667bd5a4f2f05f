/*
 * Takes screenshots on request or by shortcut key and saves them as files. Requests collect in a
 * list until update runs, which may add one from the keys, captures a single image for the whole
 * list, saves it under each name and empties the list. The new-frame flag and the last capture
 * then let callers pick up the image until a later update changes them.
 */
#include "engine/image/CScreenCapture.hpp"
#include <algorithm>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk
{
	namespace detail
	{
		namespace
		{
			const Image& NoCapture()
			{
				// Static because callers keep a reference or pointer to it after the call returns.
				static const Image empty;
				return empty;
			}
		}

		ScreenCaptureServices DefaultScreenCaptureServices()
		{
			ScreenCaptureServices services;
			// The explicit return type matters: without it the lambda would return a copy, and the
			// reference given out would dangle. The renderer is looked up on each call, so it need
			// not exist yet when the services are built.
			services.capture = []() -> const Image& {
				IVelkorRenderer* renderer = detail::EngineComponent<IVelkorRenderer>();
				if (!renderer)
				{
					return NoCapture();
				}
				// The renderer copies the frame at once; its answer is not needed, the image tells.
				renderer->requestCapture();
				return renderer->capturedImage();
			};
			services.now = [] { return DateTime::Now(); };
			return services;
		}

		String ScreenshotFileName(const DateTime& t)
		{
			// Fixed-width fields, largest unit first, make names sort by time; 14:07:09.042 ends
			// in "140709-042.png".
			return (t.format(U"yyyyMMdd-HHmmss-SSS") + U".png");
		}
	}

	CScreenCapture::CScreenCapture()
		: CScreenCapture{ detail::DefaultScreenCaptureServices() }
	{}

	CScreenCapture::CScreenCapture(detail::ScreenCaptureServices services)
		: m_services{ std::move(services) }
	{}

	void CScreenCapture::init()
	{
		// Replaces any directory set before init.
		m_directory = FileSystem::InitialDirectory() + U"Screenshot/";
		WriteEngineLog(LogSeverity::Info, U"Default Screenshot directory: \"{}\"", m_directory);
	}

	void CScreenCapture::update()
	{
		m_hasNewFrame = false;

		// At most one request a frame comes from the keys, and none while a request waits: the first group that is
		// down wins and the rest are not asked.
		if (m_requests.isEmpty() &&
			std::any_of(
				m_shortcutKeys.begin(), m_shortcutKeys.end(), [](const InputGroup& group) { return group.down(); }))
		{
			m_requests.push_back(detail::ScreenshotFileName(m_services.now ? m_services.now() : DateTime::Now()));
		}
		if (m_requests.isEmpty())
		{
			return;
		}

		const Image& image = (m_services.capture ? m_services.capture() : detail::NoCapture());
		// Keeps the address, not a copy, so the image must outlive its use here, and a later
		// change to it shows through receiveScreenCapture.
		m_lastCapture = &image;
		if (image.isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, U"✖ failed to capture a screen shot");
		}
		else
		{
			for (const String& name : m_requests)
			{
				// An empty name asks for the capture alone: nothing is saved, but the image can
				// still be received.
				if (name.isEmpty())
				{
					continue;
				}
				// The two are joined as they stand, so the directory must end with a separator, as
				// the default does.
				const String path = m_directory + name;
				if (image.save(path, ImageFormat::Unspecified))
				{
					WriteEngineLog(LogSeverity::Info, U"📷 Screen capture saved (path: \"{0}\")", path);
				}
				else
				{
					WriteEngineLog(LogSeverity::Fail, U"❌ Screen capture could not be saved (path: \"{0}\")", path);
				}
			}
		}
		m_requests.clear();
		// Also set when the capture failed; the empty image tells the two apart.
		m_hasNewFrame = true;
	}

	const String& CScreenCapture::getScreenshotDirectory() const
	{
		return m_directory;
	}

	void CScreenCapture::setScreenshotDirectory(const String& directory)
	{
		m_directory = directory;
	}

	void CScreenCapture::requestScreenCapture(const String& fileName)
	{
		m_requests.push_back(fileName);
	}

	bool CScreenCapture::hasNewFrame() const
	{
		return m_hasNewFrame;
	}

	const Image& CScreenCapture::receiveScreenCapture() const
	{
		return (m_lastCapture ? *m_lastCapture : detail::NoCapture());
	}

	void CScreenCapture::setScreenshotShortcutKeys(const Array<InputGroup>& keys)
	{
		// Its own list handed back changes nothing.
		if (&keys != &m_shortcutKeys)
		{
			m_shortcutKeys = keys;
		}
	}

	const Array<InputGroup>& CScreenCapture::getScreenshotShortcutKeys() const noexcept
	{
		return m_shortcutKeys;
	}

	Array<InputGroup> CScreenCapture::DefaultShortcutKeys()
	{
		return { InputGroup{ KeyPrintScreen }, InputGroup{ KeyF12 } };
	}
}
