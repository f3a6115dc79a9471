// The Software Upgrade page.
