// Validates a glTF file with the Khronos glTF validator (the npm package
// gltf-validator) and prints its report as JSON.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

const file = process.argv[2];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
  uri: path.basename(file),
  maxIssues: 0,
  externalResourceFunction: (uri) => Promise.reject(new Error('a resource outside the file: ' + uri)),
}).then((report) => {
  process.stdout.write(JSON.stringify(report));
}).catch((error) => {
  process.stderr.write(String(error) + '\n');
  process.exit(1);
});
