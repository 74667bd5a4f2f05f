// LicenseInfo: three strings of its own, copies that do not share them.

void test_default_license_info_is_empty()
{
	LicenseInfo info;
	Test::Assert(info.title == "");
	Test::Assert(info.copyright == "");
	Test::Assert(info.text == "");
}

void test_a_copy_owns_its_strings()
{
	LicenseInfo a;
	a.title = "lib";
	a.copyright = "(c) someone";
	a.text = "terms";
	LicenseInfo b(a);
	b.title += "2";
	Test::Assert(a.title == "lib");
	Test::Assert(b.title == "lib2");
	Test::Assert(b.copyright == "(c) someone");
	Test::Assert(b.text == "terms");
}

void test_licenses_register()
{
	LicenseInfo info;
	info.title = "Script test";
	info.copyright = "(c) test";
	info.text = "text";
	LicenseManager::AddLicense(info);
	LicenseManager::SetApplicationLicense("Script test app", info);
	LicenseManager::DisableDefaultTrigger();
	LicenseManager::EnableDefaultTrigger();
}
