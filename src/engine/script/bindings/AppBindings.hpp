// velkor: internal
#pragma once
// The registration steps of the application-service bindings: the frame loop, window, cursor, renderer settings
// and scene (the table in ScriptRegistration.cpp calls them in its order).

namespace AngelScript
{
	class asIScriptEngine;
}

namespace vlk::detail
{
	/// PrintBuffer, Print, ClearPrint.
	void RegisterPrint(AngelScript::asIScriptEngine* engine);

	/// The four PutText forms.
	void RegisterPutText(AngelScript::asIScriptEngine* engine);

	/// Threading::GetConcurrency.
	void RegisterThreading(AngelScript::asIScriptEngine* engine);

	/// The UserAction flags.
	void RegisterUserAction(AngelScript::asIScriptEngine* engine);

	/// System::Update (the script frame step), Exit, the termination triggers, Sleep, LaunchBrowser and
	/// ShowInFileManager.
	void RegisterSystem(AngelScript::asIScriptEngine* engine);

	/// System::GetCurrentMonitorIndex.
	void RegisterSystemMonitors(AngelScript::asIScriptEngine* engine);

	/// The values of WindowStyle.
	void RegisterWindowStyle(AngelScript::asIScriptEngine* engine);

	/// The Window functions.
	void RegisterWindow(AngelScript::asIScriptEngine* engine);

	/// The values of CursorStyle.
	void RegisterCursorStyle(AngelScript::asIScriptEngine* engine);

	/// The Cursor functions.
	void RegisterCursor(AngelScript::asIScriptEngine* engine);

	/// Graphics::SetVSyncEnabled and IsVSyncEnabled.
	void RegisterGraphics(AngelScript::asIScriptEngine* engine);

	/// The Graphics2D queries, SetScissorRect and Flush.
	void RegisterGraphics2D(AngelScript::asIScriptEngine* engine);

	/// The values of ResizeMode.
	void RegisterResizeMode(AngelScript::asIScriptEngine* engine);

	/// The Scene constants and functions.
	void RegisterScene(AngelScript::asIScriptEngine* engine);

	/// LicenseInfo's construction, copy, destruction and its three strings.
	void RegisterLicenseInfo(AngelScript::asIScriptEngine* engine);

	/// The LicenseManager functions.
	void RegisterLicenseManager(AngelScript::asIScriptEngine* engine);

	/// The six Dialog open functions.
	void RegisterDialog(AngelScript::asIScriptEngine* engine);

	/// The values of TextInputMode.
	void RegisterTextInputMode(AngelScript::asIScriptEngine* engine);

	/// The TextInput functions.
	void RegisterTextInput(AngelScript::asIScriptEngine* engine);

	/// TextEditState's construction, copy, destruction, its nine properties and clear.
	void RegisterTextEditState(AngelScript::asIScriptEngine* engine);

	/// The 21 SimpleGUI functions.
	void RegisterSimpleGUI(AngelScript::asIScriptEngine* engine);
}
