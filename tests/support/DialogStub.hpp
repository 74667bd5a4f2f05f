#pragma once
// A stand-in `zenity` for the file dialogs, and a fixture that runs each dialog call in a forked child.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/Optional.hpp"
#include "engine/fs/Dialog.hpp"
#include "engine/fs/FilePath.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	// A descriptor number the stub's shell leaves alone, opened without close-on-exec before each call.
	constexpr int LeakedDescriptor = 47;

	/// What one dialog call gave in its child process.
	struct DialogRun
	{
		bool threw = false;
		std::optional<std::string> path;
	};

	/// A stand-in `zenity` first on PATH. It records its name and arguments (NUL-separated), its environment, and
	/// what its standard streams and the leaked descriptor are; then it prints $STUB_OUT and exits with $STUB_EXIT,
	/// or kills itself for STUB_EXIT=kill.
	///
	/// Each call runs in a forked child with VELKOR_NONINTERACTIVE unset and DISPLAY=:0, so the test process keeps
	/// its environment, and nothing ever talks to a display.
	class DialogStub : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			std::filesystem::create_directories(temp / "bin");
			std::filesystem::create_directories(temp / "pics");
			const std::string script = temp / "bin/zenity";
			test::WriteFile(script,
				"#!/bin/sh\n"
				"leaked=closed; [ -e /proc/$$/fd/$STUB_FD ] && leaked=open\n"
				"stdout=closed; [ -e /proc/$$/fd/1 ] && stdout=open\n"
				"printf '%s\\n%s\\n%s\\n%s\\n' \"$leaked\" \"$stdout\" \"$(readlink /proc/$$/fd/0)\" "
				"\"$(readlink /proc/$$/fd/2)\" > \"$STUB_DIR/streams\"\n"
				"env -0 > \"$STUB_DIR/env\"\n"
				"{ printf '%s\\0' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } "
				"> \"$STUB_DIR/argv\"\n"
				"printf '%s' \"$STUB_OUT\"\n"
				"[ \"$STUB_EXIT\" = kill ] && kill -9 $$\n"
				"exit \"${STUB_EXIT:-0}\"\n");
			std::filesystem::permissions(script, std::filesystem::perms::owner_all);

			variables["PATH"] = (temp / "bin") + ":" + std::getenv("PATH");
			variables["VELKOR_NONINTERACTIVE"] = std::nullopt;
			variables["DISPLAY"] = ":0";
			variables["WAYLAND_DISPLAY"] = std::nullopt;
			variables["STUB_DIR"] = temp.path();
			variables["STUB_FD"] = std::to_string(LeakedDescriptor);
			variables["STUB_OUT"] = "";
			variables["STUB_EXIT"] = "0";
		}

		/// Runs `body` in a child with `variables` applied and the working folder T; what it returned there, or "X"
		/// when it threw.
		[[nodiscard]] std::string inChild(const std::function<std::string()>& body)
		{
			std::filesystem::remove(temp / "argv");
			int channel[2];
			if (::pipe(channel) != 0)
			{
				throw std::runtime_error("pipe failed");
			}
			const pid_t pid = ::fork();
			if (pid == 0)
			{
				::close(channel[0]);
				for (const auto& [name, value] : variables)
				{
					value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
				}
				const int leaked = ::open("/dev/null", O_RDONLY);
				if ((leaked < 0) || (::dup2(leaked, LeakedDescriptor) < 0) || (::chdir(temp.path().c_str()) != 0))
				{
					::_exit(2);
				}
				std::string report;
				try
				{
					report = body();
				}
				catch (...)
				{
					report = "X";
				}
				const bool written = (::write(channel[1], report.data(), report.size()) == ssize_t(report.size()));
				::_exit(written ? 0 : 3);
			}
			::close(channel[1]);
			std::string report;
			char buffer[4096];
			for (ssize_t n; (n = ::read(channel[0], buffer, sizeof(buffer))) > 0;)
			{
				report.append(buffer, std::size_t(n));
			}
			::close(channel[0]);
			int status = 0;
			::waitpid(pid, &status, 0);
			if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0))
			{
				ADD_FAILURE() << "the dialog's child failed";
				return "X";
			}
			return report;
		}

		/// Runs a dialog call in a child.
		[[nodiscard]] DialogRun run(const std::function<Optional<FilePath>()>& call)
		{
			const std::string report = inChild([&] {
				const Optional<FilePath> path = call();
				return path ? ("P" + path->toUTF8()) : std::string{ "N" };
			});
			DialogRun result;
			result.threw = (report == "X");
			if (report.starts_with('P'))
			{
				result.path = report.substr(1);
			}
			return result;
		}

		[[nodiscard]] bool stubRan() const { return std::filesystem::exists(temp / "argv"); }

		/// The recorded name and arguments of the stub's last run.
		[[nodiscard]] std::vector<std::string> recordedArguments() const
		{
			return Split(test::ReadFile(temp / "argv"));
		}

		[[nodiscard]] std::vector<std::string> recordedEnvironment() const
		{
			return Split(test::ReadFile(temp / "env"));
		}

		[[nodiscard]] std::vector<std::string> recordedStreams() const
		{
			std::vector<std::string> lines;
			std::istringstream in{ test::ReadFile(temp / "streams") };
			for (std::string line; std::getline(in, line);)
			{
				lines.push_back(line);
			}
			return lines;
		}

		/// The stub prints `output` and exits with `exit`; the path the dialog gives back.
		[[nodiscard]] std::optional<std::string> choose(
			const std::string& output, const std::string& exit = "0",
			const std::function<Optional<FilePath>()>& call = [] { return Dialog::OpenFile(); })
		{
			variables["STUB_OUT"] = output;
			variables["STUB_EXIT"] = exit;
			const DialogRun result = run(call);
			EXPECT_FALSE(result.threw);
			return result.path;
		}

		[[nodiscard]] static std::vector<std::string> Split(const std::string& bytes)
		{
			std::vector<std::string> parts;
			std::size_t start = 0;
			for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
			{
				parts.push_back(bytes.substr(start, end - start));
			}
			return parts;
		}

		[[nodiscard]] String path(const std::string& name) const { return TextCodec::DecodeUTF8(temp / name); }

		test::TempFolder temp;
		std::map<std::string, std::optional<std::string>> variables;
	};
}
