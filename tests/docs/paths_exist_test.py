"""The docs are a map of the tree: every repository path a page names in backticks, and every
relative link, leads to something that exists. The reader itself is held against a small tree
of its own, so a reader that passes everything fails here."""
import pathlib
import tempfile
import unittest

import doc_paths


class ReaderTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = pathlib.Path(self.dir.name)
        for name in ("client/core/utils/clock.h", "client/core/utils/clock.cpp", "client/app.h", "client/app.cpp",
                     "linux/service/internal/ipc/server.h", "devserver/api/ads_routes.cpp", "scripts/run"):
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("")

    def test_paths_of_the_tree_pass_and_others_are_named(self):
        cases = [
            # (backticked text, what must be reported missing)
            ("`client/core/utils/clock`", []),
            ("`client/core/utils/clock.h`", []),
            ("`client/core/utils/`", []),
            ("`client/app.{h,cpp}`", []),
            ("`client/app.{h,cpp,qml}`", ["client/app.qml"]),
            ("`internal/ipc`", []),
            ("`internal/ipc/server`", []),
            ("`api/ads_routes.cpp`", []),
            ("`scripts/run`", []),
            ("`client/core/utils/json_field_reader`", ["client/core/utils/json_field_reader"]),
            ("`api/user_settings_routes`", ["api/user_settings_routes"]),
            ("`internal/firewall`", ["internal/firewall"]),
            ("`tests/docs/gone_test.py`", ["tests/docs/gone_test.py"]),
            # Not the tree's: placeholders, system paths, words with a slash, commands.
            ("`client/features/<name>/`", []),
            ("`/run/brelmvpn/brelmvpn.sock`", []),
            ("`TCP/UDP`", []),
            ("`ip netns exec lab-cli/x`", []),
            ("`BRELMX_ENV=core/x`", []),
        ]
        for text, missing in cases:
            with self.subTest(text=text):
                self.assertEqual(doc_paths.missing_paths(text, self.root), missing)

    def test_links_to_missing_pages_are_named(self):
        (self.root / "docs").mkdir()
        (self.root / "docs" / "service.md").write_text("")
        text = "[the service](service.md), [gone](gone.md), [web](https://example.org/x.md), [part](service.md#ipc)"
        self.assertEqual(doc_paths.missing_links(text, self.root / "docs"), ["gone.md"])


class DocsTest(unittest.TestCase):
    def test_every_named_path_and_link_exists(self):
        faults = []
        for page in doc_paths.doc_pages():
            text = page.read_text(encoding="utf-8")
            name = page.relative_to(doc_paths.ROOT)
            faults += [f"{name}: `{path}`" for path in doc_paths.missing_paths(text)]
            faults += [f"{name}: link {link}" for link in doc_paths.missing_links(text, page.parent)]
        self.assertEqual(faults, [], "paths named by the docs that are not in the tree")


if __name__ == "__main__":
    unittest.main()
