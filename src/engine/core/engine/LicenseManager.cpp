/*
 * Forwards the licence calls to the engine's licence component and turns its notices into an HTML
 * page for the browser. The component holds the notices, the application name and the trigger
 * setting; the code here keeps no state of its own beyond constants. To show the page, it derives
 * the path from the application name, rewrites the file from the current notices, and launches the
 * browser only after the file was written and closed successfully.
 */
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/IVelkorLicenseManager.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/TextWriter.hpp"

namespace vlk
{
	namespace
	{
		// Null while no engine exists. Each caller tests for that, so a notice set before the
		// engine is created is dropped without a message.
		[[nodiscard]] IVelkorLicenseManager* Component() noexcept
		{
			const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
			return engine ? engine->get<IVelkorLicenseManager>() : nullptr;
		}

		constexpr StringView PageHeader =
			U"<!DOCTYPE html>\n"
			U"<html>\n"
			U"<head>\n"
			U"<meta charset=\"utf-8\">\n"
			U"<title>Licenses</title>\n"
			U"<style>\n"
			U"body\t\t{ background-color: #f9f9f9; font-family: 'Segoe UI','Helvetica Neue','Arial','Hiragino Kaku "
			U"Gothic ProN','Hiragino Sans','Meiryo',sans-serif; }\n"
			U"h3\t\t\t{ color: #333333; text-align: center; font-size: 28px; }\n"
			U"div\t\t\t{ font-size: 14px; line-height: 2; word-wrap: break-word; }\n"
			U"div.c0\t\t{ color: #333333; text-align: center; font-size: 20px; }\n"
			U"div.c1\t\t{ padding-bottom: 8px; color: #555555; text-align: center; font-size: 12px; }\n"
			U"div.c2\t\t{ padding-bottom: 24px; color: #888888; text-align: center; font-size: 9px; }\n"
			U"</style>\n"
			U"</head>\n"
			U"<body>\n"
			U"<h3>Licenses</h3>";

		constexpr StringView PageFooter = U"<br>\n</body>\n</html>";

		/// Escaped, with each line feed as a line break.
		[[nodiscard]] String AsHTMLLines(const String& text)
		{
			// Escaping has to come first, or the inserted tags would be escaped too and show as
			// text. For example, "A & B", a line feed and "C" become "A &amp; B<br>C".
			return text.xmlEscaped().replaced(U"\n", U"<br>");
		}
	}

	namespace LicenseManager
	{
		void SetApplicationLicense(const String& applicationName, const LicenseInfo& license)
		{
			if (IVelkorLicenseManager* component = Component())
			{
				component->setApplicationLicense(applicationName, license);
			}
		}

		void AddLicense(const LicenseInfo& license)
		{
			if (IVelkorLicenseManager* component = Component())
			{
				component->addLicense(license);
			}
		}

		void EnableDefaultTrigger()
		{
			if (IVelkorLicenseManager* component = Component())
			{
				component->setDefaultTriggerEnabled(true);
			}
		}

		void DisableDefaultTrigger()
		{
			if (IVelkorLicenseManager* component = Component())
			{
				component->setDefaultTriggerEnabled(false);
			}
		}

		const Array<LicenseInfo>& EnumLicenses()
		{
			// The function returns a reference, so the empty answer must outlive the call; a local
			// array would leave it dangling.
			static const Array<LicenseInfo> none;
			const IVelkorLicenseManager* component = Component();
			return component ? component->getLicenses() : none;
		}

		void ShowInBrowser()
		{
			const IVelkorLicenseManager* component = Component();
			if (!component)
			{
				return;
			}
			// The application name is read at each call, so a name set later moves the page to
			// another folder.
			const String folder = detail::AppDataFolder(component->getApplicationName());
			const String path = folder + U"Licenses.html";
			// Without a home folder there is no data folder, and the page would land in the working folder.
			if (folder.empty() || !detail::WriteLicensePage(path, component->getLicenses()))
			{
				WriteEngineLog(LogSeverity::Fail, U"❌ LicenseManager::ShowInBrowser(): failed to write `{}`", path);
				return;
			}
			System::LaunchBrowser(path);
		}
	}

	namespace detail
	{
		bool WriteLicensePage(const StringView path, const Array<LicenseInfo>& licenses)
		{
			TextWriter writer;
			// Trunc discards the previous page, so repeated calls do not pile up notices.
			if (!writer.open(path, OpenMode::Trunc, TextEncoding::UTF8_WITH_BOM))
			{
				return false;
			}
			writer.write(PageHeader);
			for (const LicenseInfo& license : licenses)
			{
				writer.writeln(StringView{ U"<div class=\"c0\">" });
				// The title is escaped but gets no line breaks, unlike the two texts below.
				writer.writeln(license.title.xmlEscaped());
				writer.writeln(StringView{ U"</div>\n" });
				writer.writeln(StringView{ U"<div class=\"c1\">" });
				writer.writeln(AsHTMLLines(license.copyright));
				writer.writeln(StringView{ U"</div>\n" });
				writer.writeln(StringView{ U"<div class=\"c2\">" });
				writer.writeln(AsHTMLLines(license.text));
				writer.writeln(StringView{ U"</div>\n" });
			}
			writer.write(PageFooter);
			// The result of closing decides success, so a page that fails at this last step is
			// reported and not opened.
			return writer.close();
		}
	}
}
